#pragma once
// The small motions every hand-held weapon makes each frame: easing a camera's field of view,
// sliding the model toward a pose and turning it toward a pose.
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/media/animation.h"
#include "platform/media/render.h"

#include <algorithm>
#include <string_view>

namespace sh::weaponmotion {

// Steps from `from` toward `to` by at most `maxStep`, never past it.
inline Vector3 moveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= maxStep || distance <= 1e-7f) return to;
    return from + gap / distance * maxStep;
}

inline void slideToward(Transform& model, const Vector3& target, float maxStep) {
    model.setLocalPosition(moveTowards(model.localPosition(), target, maxStep));
}

// Normalised linear interpolation toward the Euler pose; the factor is clamped to 1.
inline void turnToward(Transform& model, const Vector3& eulerDegrees, float factor) {
    const Quaternion from = model.localRotation();
    Quaternion to = sh::eulerDegrees(eulerDegrees);
    if (glm::dot(from, to) < 0) to = -to; // the short way round
    const float t = std::clamp(factor, 0.0f, 1.0f);
    model.setLocalRotation(glm::normalize(from * (1 - t) + to * t));
}

inline void easeFieldOfView(Camera* camera, float target, float factor) {
    if (!camera) return;
    const float t = std::clamp(factor, 0.0f, 1.0f);
    camera->fieldOfView += (target - camera->fieldOfView) * t;
}

// "Fire1" and "Aim" count as held when the button is, or when their analogue axis is past 0.1.
inline bool heldOrPressedAxis(std::string_view name) { return Input::getButton(name) || Input::getAxis(name) > 0.1f; }

// How long an attachment (melee blade, throwing hand) stays up: its default clip's length.
inline float defaultClipLength(const Animation* clips) {
    return clips && !clips->clip.empty() ? clips->clipLength(clips->clip) : 0.0f;
}

} // namespace sh::weaponmotion
