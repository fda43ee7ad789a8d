/*
 * Turns "Damage" messages into a single death. Damage() wears the hit points down and calls die()
 * once; die() raises the flag that shuts out later hits, switches off brains and capsule, reports
 * the loss and starts fall(), which plays out over the following frames.
 */
#include "kit/characters/character_body.h"

#include "game/weaponkit/noise_events.h"
#include "kit/characters/head_hitbox.h"
#include "platform/fpkit/level_reports.h"
#include "platform/media/model_instance.h"
#include "platform/physics.h"

#include <algorithm>

namespace sh {

void CharacterBody::reflect(Reflection<CharacterBody>& r) {
    r.field("hitPoints", &CharacterBody::hitPoints)
        .field("friendly", &CharacterBody::friendly)
        .field("fallSeconds", &CharacterBody::fallSeconds)
        .field("deathSound", &CharacterBody::deathSound)
        .field("headPart", &CharacterBody::headPart)
        .field("headSize", &CharacterBody::headSize)
        .field("headCenter", &CharacterBody::headCenter)
        .field("headDamageMultiplier", &CharacterBody::headDamageMultiplier)
        .method("Damage", &CharacterBody::Damage);
}
SH_REFLECT(CharacterBody);

void CharacterBody::awake() {
    // The head is a part the model builds; build it now whatever order the components came in.
    if (auto* model = getComponent<ModelInstance>()) model->build();
    if (headPart.empty()) return;
    if (!HeadHitbox::fit(gameObject(), headPart, headSize, headCenter, headDamageMultiplier))
        Log::error("CharacterBody on \"" + name() + "\": no head part \"" + headPart + "\"");
}

void CharacterBody::Damage(float amount) {
    // Written as !(amount > 0) so that a NaN amount is refused too; amount <= 0 would let it
    // through and spoil the hit points.
    if (dead_ || !(amount > 0)) return;
    hitPoints -= amount;
    if (hitPoints <= 0) die();
}

void CharacterBody::die() {
    // Set before anything else, so damage arriving while the death is handled cannot report it
    // twice.
    dead_ = true;
    // A corpse neither thinks nor blocks the way; its head box stays so shots still land on it.
    for (NoiseListener* brain : gameObject().getComponents<NoiseListener>()) brain->setEnabled(false);
    if (auto* capsule = getComponent<CharacterController>()) capsule->setEnabled(false);
    if (deathSound) AudioSource::playClipAtPoint(deathSound.value, transform().position() + Vector3(0, 1.5f, 0));
    if (auto* reports = findObjectOfType<FpLevelReports>()) {
        if (friendly)
            reports->friendlyKilled();
        else
            reports->enemyKilled();
    }
    if (gameObject().activeInHierarchy()) startSequence(fall());
}

Sequence CharacterBody::fall() {
    // The starting pose is taken once and every frame turns from it, so rounding does not build
    // up. Halfway through, k is 0.5 and the tilt is 90 * 0.25 = 22.5 degrees.
    const Quaternion upright = transform().rotation();
    const Vector3 axis = transform().right();
    float t = 0;
    while (t < fallSeconds) {
        // Eased in, as a body gathers speed going over.
        const float k = t / fallSeconds;
        transform().setRotation(glm::angleAxis(glm::radians(-90.0f * k * k), axis) * upright);
        co_await nextFrame();
        t += Time::deltaTime();
    }
    // The loop ends short of the full angle, so the last pose is set exactly. With fallSeconds at
    // 0 the loop is skipped, with no division by zero, and the body drops flat at once.
    transform().setRotation(glm::angleAxis(glm::radians(-90.0f), axis) * upright);
}

} // namespace sh
