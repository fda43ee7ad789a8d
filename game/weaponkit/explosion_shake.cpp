#include "game/weaponkit/explosion_shake.h"

#include "platform/media/render.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {
constexpr float strongest = 4;  // degrees, at the centre of a blast
constexpr float reachTimes = 3; // of the blast's radius
} // namespace

void ExplosionShake::nearBlast(const Vector3& centre, float radius) {
    Camera* camera = Camera::main();
    if (!camera || radius <= 0) return;
    const float distance = glm::length(camera->transform().position() - centre);
    const float closeness = 1 - distance / (radius * reachTimes);
    if (closeness <= 0) return;
    GameObject& view = camera->gameObject();
    ExplosionShake* shake = view.getComponent<ExplosionShake>();
    if (!shake) shake = view.addComponent<ExplosionShake>();
    shake->restart(strongest * closeness);
}

void ExplosionShake::restart(float degrees) {
    if (!started_) {
        rest_ = transform().localRotation();
        started_ = true;
        amplitude = 0;
    }
    amplitude = std::max(amplitude * std::max(0.0f, 1 - age_ / duration), degrees);
    age_ = 0;
}

void ExplosionShake::update() {
    if (!started_) return;
    age_ += Time::deltaTime();
    const float left = duration > 0 ? 1 - age_ / duration : 0;
    if (left <= 0) {
        onDisable();
        return;
    }
    // Waves of unrelated frequencies rather than the engine's random numbers, which the rest of
    // the level draws on in a fixed order.
    const float a = amplitude * left * left, t = age_;
    const Vector3 turn{a * std::sin(t * 71), a * std::sin(t * 53 + 1.3f), 0.5f * a * std::sin(t * 37 + 2.1f)};
    transform().setLocalRotation(rest_ * Quaternion(glm::radians(turn)));
}

void ExplosionShake::onDisable() {
    if (!started_) return;
    transform().setLocalRotation(rest_);
    started_ = false;
    amplitude = 0;
}

} // namespace sh
