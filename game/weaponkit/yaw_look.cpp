#include "game/weaponkit/yaw_look.h"

#include "platform/input.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

// The same angle in (-180, 180].
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace

void YawLook::reflect(Reflection<YawLook>& r) {
    r.field("lookAllowed", &YawLook::lookAllowed)
        .field("climbing", &YawLook::climbing)
        .field("ladderForward", &YawLook::ladderForward)
        .field("sensitivityX", &YawLook::sensitivityX)
        .field("sensitivityY", &YawLook::sensitivityY)
        .field("pointerSensitivity", &YawLook::pointerSensitivity)
        .field("stickDegreesPerSecond", &YawLook::stickDegreesPerSecond)
        .field("stickDeadZone", &YawLook::stickDeadZone)
        .field("minimumY", &YawLook::minimumY)
        .field("maximumY", &YawLook::maximumY)
        .field("climbYawLimit", &YawLook::climbYawLimit)
        .field("climbTurnSpeed", &YawLook::climbTurnSpeed)
        .field("pitchNode", &YawLook::pitchNode);
}
SH_REFLECT(YawLook);

float YawLook::stickResponse(float raw) const {
    const float dead = std::clamp(stickDeadZone, 0.0f, 0.95f);
    const float past = (std::min(std::abs(raw), 1.0f) - dead) / (1 - dead);
    return past <= 0 ? 0 : std::copysign(past * past, raw);
}

float YawLook::stickFor(float response) const {
    const float dead = std::clamp(stickDeadZone, 0.0f, 0.95f);
    const float r = std::min(std::abs(response), 1.0f);
    return r <= 0 ? 0 : std::copysign(dead + (1 - dead) * std::sqrt(r), response);
}

void PlayerYawLook::reflect(Reflection<PlayerYawLook>&) {}
SH_REFLECT(PlayerYawLook);

void PlayerYawLook::start() {
    Vector3 f = transform().forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) yaw_ = glm::degrees(std::atan2(f.x, f.z));
    if (Transform* pivot = pitchNode.get()) {
        Vector3 v = pivot->localRotation() * worldForward;
        pitch_ = glm::degrees(std::asin(std::clamp(v.y, -1.0f, 1.0f)));
    }
}

void PlayerYawLook::update() {
    Vector2 drag = pending_;
    pending_ = Vector2(0);
    // A frozen game does not turn the view; drags made meanwhile are dropped, not saved up.
    if (Time::timeScale() <= 0) return;

    // The look axes (a held mouse, a stick, the input block) always turn the view; a drag on
    // the touch look area only while that area says a drag of its own is under way.
    yaw_ += Input::getAxis("Mouse X") * sensitivityX;
    pitch_ += Input::getAxis("Mouse Y") * sensitivityY;
    // A stick is a rate, not a distance moved: so many degrees a second, whatever the frame rate.
    if (Input::hasAxis("Look X") || Input::hasAxis("Look Y")) {
        const float rate = stickDegreesPerSecond * stickScale() * Time::deltaTime();
        if (Input::hasAxis("Look X")) yaw_ += stickResponse(Input::getAxis("Look X")) * rate;
        if (Input::hasAxis("Look Y")) pitch_ += stickResponse(Input::getAxis("Look Y")) * rate;
    }
    if (lookAllowed) {
        yaw_ += drag.x * pointerSensitivity;
        // Screen y grows downward, so a drag down looks down.
        pitch_ -= drag.y * pointerSensitivity;
    }
    if (climbing) keepFacingLadder();
    yaw_ = wrapDegrees(yaw_);
    pitch_ = std::clamp(pitch_, std::min(minimumY, maximumY), std::max(minimumY, maximumY));

    transform().setEulerAngles({0, yaw_, 0});
    if (Transform* pivot = pitchNode.get()) pivot->setLocalEulerAngles({-pitch_, 0, 0});
}

float PlayerYawLook::stickScale() {
    if (Settings::changeCount() != settingsSeen_) {
        settingsSeen_ = Settings::changeCount();
        // The touch look keeps the same range of the setting; 0.5, the middle, is the rate as authored.
        stickScale_ = 2 * std::clamp(Settings::getFloat("Sensitivity", 0.5f), 0.2f, 1.0f);
    }
    return stickScale_;
}

void PlayerYawLook::keepFacingLadder() {
    Vector3 f = ladderForward;
    if (f.x * f.x + f.z * f.z < 1e-8f) return;
    float ladderYaw = glm::degrees(std::atan2(f.x, f.z));
    float off = wrapDegrees(yaw_ - ladderYaw);
    float limit = std::max(0.0f, climbYawLimit);
    if (std::abs(off) <= limit) return;
    // Swing back into the cone at a steady rate rather than snapping the view.
    float target = off > 0 ? limit : -limit;
    float turn = std::max(0.0f, climbTurnSpeed) * Time::deltaTime();
    float next = off > 0 ? std::max(target, off - turn) : std::min(target, off + turn);
    yaw_ = ladderYaw + next;
}

} // namespace sh
