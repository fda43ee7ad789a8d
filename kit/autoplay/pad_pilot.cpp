#include "kit/autoplay/pad_pilot.h"

#include "game/weaponkit/input_block.h"
#include "game/weaponkit/yaw_look.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

constexpr int mostTries = 40; // presses toward one control before the bot gives it up
constexpr float stickDead = 0.2f; // just past the bindings' dead zone on the sticks

Rect rectOf(const GameObject& o) {
    const auto* rt = o.getComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Selectable* selectableAt(const GameObject& o) {
    if (auto* s = o.getComponent<Selectable>()) return s;
    return o.getComponentInChildren<Selectable>();
}

// What a finger could press: the control's centre hits it or something of it.
bool reachable(const Selectable& s) {
    if (!s.isInteractable()) return false;
    const Rect r = rectOf(s.gameObject());
    if (r.empty()) return false;
    const GameObject* hit = EventSystem::raycast(r.center());
    return hit && (hit == &s.gameObject() || hit->transform().isChildOf(s.gameObject().transform()));
}

// A stick's push for a wanted value: small wishes a stick cannot give are dropped, the rest
// reach at least past the dead zone.
float push(float wanted) {
    wanted = std::clamp(wanted, -1.0f, 1.0f);
    if (std::abs(wanted) < stickDead / 2) return 0;
    return std::abs(wanted) < stickDead ? std::copysign(stickDead, wanted) : wanted;
}

} // namespace

bool PadPilot::reach(const GameObject& object) {
    Selectable* s = selectableAt(object);
    if (!s || !reachable(*s)) return false;
    if (goal_.get() != &s->gameObject()) tries_ = 0;
    goal_ = &s->gameObject();
    return true;
}

void PadPilot::tap(const char* button) {
    device_->setButton(button, true);
    tapped_ = button;
}

void PadPilot::hold(const char* button, bool down) { device_->setButton(button, down); }

void PadPilot::step() {
    if (tapped_) {
        device_->setButton(tapped_, false);
        tapped_ = nullptr;
        return;
    }
    if (pending_) {
        tap(pending_);
        pending_ = nullptr;
        return;
    }
    GameObject* goal = goal_.get();
    if (!goal) return;
    const Selectable* wanted = goal->getComponent<Selectable>();
    if (!wanted || !reachable(*wanted)) {
        goal_ = {}; // gone, or covered: the bot asks again when it sees the screen anew
        return;
    }
    if (++tries_ > mostTries) {
        Log::warning("autoplay: the pad's focus does not get to " + objectPath(*goal));
        goal_ = {};
        return;
    }
    GameObject* focus = EventSystem::focused();
    // A hidden highlight comes back with any direction, without moving.
    if (!focus || !EventSystem::focusVisible()) return tap("PadDpadDown");
    if (focus == goal) {
        goal_ = {};
        return tap("PadA");
    }
    const Vector2 d = rectOf(*goal).center() - rectOf(*focus).center();
    // Mostly along the longer way; now and then the other, past a control in the way.
    bool across = std::abs(d.x) > std::abs(d.y);
    if (tries_ % 4 == 3) across = !across;
    if (across)
        tap(d.x > 0 ? "PadDpadRight" : "PadDpadLeft");
    else
        tap(d.y > 0 ? "PadDpadDown" : "PadDpadUp");
}

void PadPilot::play(FpInputBlock& block, PlayerYawLook& look) {
    // The block would reach the walker and the guns itself; the pad does it instead.
    if (block.enabled()) block.setEnabled(false);
    playing_ = true;
    device_->setAxis("LeftStickX", push(block.strafeAxis));
    device_->setAxis("LeftStickY", push(block.forwardAxis));
    // The block's look is degrees this frame over the look's degrees per unit; the stick's is a
    // rate, so many degrees a second all the way over.
    const float rate = look.stickRate() * Time::deltaTime();
    const float yaw = block.lookHorizontal * look.sensitivityX, pitch = block.lookVertical * look.sensitivityY;
    device_->setAxis("RightStickX", rate > 0 ? look.stickFor(yaw / rate) : 0);
    device_->setAxis("RightStickY", rate > 0 ? look.stickFor(pitch / rate) : 0);
    device_->setAxis("RightTrigger", block.fireHeld ? 1.0f : 0.0f);
    device_->setAxis("LeftTrigger", block.aimHeld ? 1.0f : 0.0f);
    hold("PadLeftStick", block.sprintHeld);
    hold("PadB", block.crouchHeld);
    hold("PadA", block.jumpPressed);
    hold("PadX", block.reloadPressed);
    hold("PadY", block.nextGunRequest != 0);
    hold("PadBack", block.nextGrenadePressed);
    hold("PadRightShoulder", block.grenadeHeld);
}

void PadPilot::rest() {
    if (!playing_) return;
    playing_ = false;
    for (const char* axis : {"LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "RightTrigger", "LeftTrigger"})
        device_->setAxis(axis, 0);
    for (const char* button : {"PadLeftStick", "PadB", "PadA", "PadX", "PadY", "PadBack", "PadRightShoulder"})
        device_->setButton(button, false);
}

} // namespace sh
