/*
 * Gathers device state from direct calls and timed script entries and hands it over once per poll.
 * Both routes write into next_; poll first applies the entries that have come due, then copies
 * next_ out and clears its one-frame parts, while held keys, buttons and axes stay. Entries sit in
 * one list in the order they were added, and two queues of indices into it, by frame and by time,
 * each have a cursor past what has fired.
 */
#include "runtime/input/scripted_input.h"

#include <algorithm>

namespace sh {

void ScriptedInput::setMouseButton(int button, bool down) {
    if (button >= 0 && button < mouseButtonCount) next_.mouseButtons[button] = down;
}

void ScriptedInput::setMousePosition(Vector2 position) {
    // The delta is taken before the position is overwritten. Moves add up within a frame: x from
    // 100 to 110 and then to 130 gives 10 + 20 = 30.
    next_.mouseDelta += position - next_.mousePosition;
    next_.mousePosition = position;
}

void ScriptedInput::moveMouse(Vector2 delta) {
    next_.mouseDelta += delta;
    next_.mousePosition += delta;
}

void ScriptedInput::touch(int finger, TouchPhase phase, Vector2 position) {
    next_.fingers.push_back({finger, phase, position});
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        fingerAt_.erase(finger);
    else
        fingerAt_[finger] = position;
}

void ScriptedInput::play(const InputScript& script) {
    for (const auto& e : script.entries) {
        (e.frame ? byFrame_ : byTime_).push_back(entries_.size());
        entries_.push_back(e);
    }
    auto sortFrom = [this](std::vector<std::size_t>& order, std::size_t cursor, auto key) {
        // Only the entries not yet fired are sorted; moving one across the cursor would fire it
        // twice or skip it.
        std::stable_sort(order.begin() + cursor, order.end(),
                         [&](std::size_t a, std::size_t b) { return key(entries_[a]) < key(entries_[b]); });
    };
    sortFrom(byFrame_, frameCursor_, [](const ScriptEntry& e) { return *e.frame; });
    sortFrom(byTime_, timeCursor_, [](const ScriptEntry& e) { return e.at; });
}

void ScriptedInput::apply(const ScriptEntry& e) {
    const ScriptAction& a = e.action;
    using Kind = ScriptAction::Kind;
    switch (a.kind) {
    case Kind::State: {
        // A recorded frame: the whole state as it was, plus whatever this frame already holds
        // of finger events set by calls.
        auto fingers = std::move(next_.fingers);
        auto taps = std::move(next_.taps);
        next_ = a.state;
        taps.insert(taps.end(), a.state.taps.begin(), a.state.taps.end());
        next_.taps = std::move(taps);
        fingers.insert(fingers.end(), a.state.fingers.begin(), a.state.fingers.end());
        // touch appends to next_.fingers and keeps fingerAt_ in step, so the merged list goes back
        // through it and must start from empty.
        next_.fingers.clear();
        for (const auto& f : fingers) touch(f.finger, f.phase, f.position);
        break;
    }
    case Kind::Key:
        setKey(a.key, a.down);
        break;
    case Kind::MouseButton:
        setMouseButton(a.index, a.down);
        break;
    case Kind::PadButton:
        setPadButton(static_cast<PadButton>(a.index), a.down);
        break;
    case Kind::Axis:
        setPadAxis(static_cast<PadAxis>(a.index), a.value);
        break;
    case Kind::MouseMove:
        moveMouse(a.vector);
        break;
    case Kind::MouseTo:
        setMousePosition(a.vector);
        break;
    case Kind::Scroll:
        scroll(a.vector);
        break;
    case Kind::Touch: {
        Vector2 at = a.finger.position;
        if (!a.fingerHasPosition) {
            auto it = fingerAt_.find(a.finger.finger);
            // A finger that is not down has no remembered place and gets 0, 0.
            at = it != fingerAt_.end() ? it->second : Vector2{0, 0};
        }
        touch(a.finger.finger, a.finger.phase, at);
        break;
    }
    case Kind::Tap:
        next_.taps.push_back(a.path);
        break;
    case Kind::Quit:
        requestQuit();
        break;
    case Kind::Focus:
        setFocused(a.down);
        break;
    }
}

void ScriptedInput::poll(RawInput& state, const PollContext& context) {
    // Due entries fire in file order; a hair of slack so "at": 0.1 lands on the frame that
    // reaches 0.1 s despite rounding.
    std::vector<std::size_t> due;
    while (frameCursor_ < byFrame_.size() && *entries_[byFrame_[frameCursor_]].frame <= context.frame)
        due.push_back(byFrame_[frameCursor_++]);
    while (timeCursor_ < byTime_.size() && entries_[byTime_[timeCursor_]].at <= context.unscaledTime + 1e-6)
        due.push_back(byTime_[timeCursor_++]);
    // Indices follow the order of entries_, so sorting merges the two queues: with entry 4 due by
    // frame and entry 2 by time, 2 is applied first.
    std::sort(due.begin(), due.end());
    for (std::size_t i : due) apply(entries_[i]);

    state = next_;
    next_.beginFrame();
}

} // namespace sh
