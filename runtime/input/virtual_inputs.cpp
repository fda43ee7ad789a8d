/*
 * Turns a snapshot of the devices into named axis and button values once per update, then answers
 * queries from that stored result. setBindings has to come first, since it creates one state per
 * bound name and all other calls look names up there. Software values sit in the same states and
 * are merged in at the next update. An unknown name reads as 0 or false and is logged once until
 * the bindings are set again.
 */
#include "runtime/input/virtual_inputs.h"

#include "platform/engine/log.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

// Never overshoots: from 0.9 towards 1, a step of 0.05 gives 0.95 and a step of 0.15 gives exactly
// 1.
float moveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

bool anyHeld(const std::vector<Control>& controls, const RawInput& raw) {
    return std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.held(raw); });
}

// Compares magnitudes but keeps the sign, so 0.5 and -0.8 give -0.8. On a tie the first argument
// wins.
float larger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

} // namespace

// Every state is rebuilt, so software values are dropped too, and a button still held on the
// device counts as newly pressed at the next update.
void VirtualInputs::setBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    axes_.clear();
    buttons_.clear();
    for (const auto& [name, _] : bindings_.axes) axes_[name] = {};
    for (const auto& [name, _] : bindings_.buttons) buttons_[name] = {};
    unknownAxes_.clear();
    unknownButtons_.clear();
}

void VirtualInputs::update(const RawInput& raw, float dt) { update(raw, dt, nullptr); }

void VirtualInputs::update(const RawInput& raw, float dt, const std::set<std::string, std::less<>>& live) {
    update(raw, dt, &live);
}

void VirtualInputs::update(const RawInput& devices, float dt, const std::set<std::string, std::less<>>* live) {
    static const RawInput rest;
    // With a `live` set the axes read untouched devices, so a key axis glides back to 0 by its
    // gravity instead of stopping dead.
    const RawInput& raw = live ? rest : devices;
    // The states hold the bindings' names in the same order, so they are walked side by side
    // rather than looked up by name each frame.
    auto axis = axes_.begin();
    for (const auto& [name, b] : bindings_.axes) {
        AxisState& s = (axis++)->second;
        // Opposite keys held together cancel to 0, which takes the gravity branch below.
        float target = (anyHeld(b.positive, raw) ? 1.0f : 0.0f) - (anyHeld(b.negative, raw) ? 1.0f : 0.0f);
        if (target != 0) {
            // Snap drops the old direction at once. At 0.6 with target -1, sensitivity 3 and dt
            // 0.1, the result is -0.3; without snap it would be 0.3.
            if (b.snap && s.smoothed * target < 0) s.smoothed = 0;
            s.smoothed = moveTowards(s.smoothed, target, b.sensitivity * dt);
        } else {
            s.smoothed = moveTowards(s.smoothed, 0, b.gravity * dt);
        }
        float analog = 0;
        for (const auto& a : b.analog) {
            float v = a.source.value(raw);
            // Only controllers rest a little off centre; mouse motion is never noise.
            if (a.source.isPadAxis() && std::abs(v) < b.dead) v = 0;
            analog = larger(analog, v * a.scale);
        }
        const float set = s.soft;
        s.value = larger(larger(s.smoothed, analog), set);
        // The raw value skips only the key glide; the dead zone and scale have already been
        // applied to `analog`.
        s.raw = larger(larger(target, analog), set);
    }
    auto button = buttons_.begin();
    for (const auto& [name, controls] : bindings_.buttons) {
        ButtonState& s = (button++)->second;
        const RawInput& from = live && live->contains(name) ? devices : raw;
        bool held = anyHeld(controls, from) || s.soft;
        // Both edges compare with the previous update, so `held` must be overwritten last. A
        // button that leaves `live` while held gets an `up` edge, unless software holds it.
        s.down = held && !s.held;
        s.up = !held && s.held;
        s.held = held;
    }
}

void VirtualInputs::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) return reportUnknown(unknownAxes_, "axis", name);
    it->second.soft = value;
}

// Sampled only by update: a press and release between two updates leaves no edge. A held value
// stays until it is set again.
void VirtualInputs::setButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return reportUnknown(unknownButtons_, "button", name);
    it->second.soft = held;
}

void VirtualInputs::reportUnknown(std::set<std::string, std::less<>>& reported, std::string_view kind,
                                  std::string_view name) {
    if (reported.contains(name)) return;
    reported.emplace(name);
    Log::error("input: no " + std::string(kind) + " named \"" + std::string(name) + "\" in the bindings");
}

float VirtualInputs::axis(std::string_view name, bool raw) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        reportUnknown(unknownAxes_, "axis", name);
        return 0;
    }
    return raw ? it->second.raw : it->second.value;
}

bool VirtualInputs::button(std::string_view name, Edge edge) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        reportUnknown(unknownButtons_, "button", name);
        return false;
    }
    const ButtonState& s = it->second;
    return edge == Edge::Held ? s.held : edge == Edge::Down ? s.down : s.up;
}

} // namespace sh
