/*
 * Turns a hit on the head into a level report plus a second damage call on the body found among
 * the parents, and attaches the collider and component that make this work.
 */
#include "kit/characters/head_hitbox.h"

#include "kit/characters/character_body.h"
#include "platform/fpkit/level_reports.h"
#include "platform/physics.h"

#include <algorithm>

namespace sh {

void HeadHitbox::reflect(Reflection<HeadHitbox>& r) {
    r.field("damageMultiplier", &HeadHitbox::damageMultiplier).method("Damage", &HeadHitbox::Damage);
}
SH_REFLECT(HeadHitbox);

void HeadHitbox::Damage(float amount) {
    CharacterBody* body = gameObject().getComponentInParent<CharacterBody>();
    if (!body || body->isDead() || !(amount > 0)) return;
    if (auto* reports = findObjectOfType<FpLevelReports>()) reports->headHit();
    // The same message goes on up to the body with the plain amount: add only what is over it.
    const float extra = amount * (std::max(damageMultiplier, 1.0f) - 1);
    // With amount 10 and a multiplier of 4, extra is 30, which beside the plain 10 makes 40. A
    // multiplier of 1 or less gives 0, so no second call.
    if (extra > 0) body->Damage(extra);
}

HeadHitbox* HeadHitbox::fit(GameObject& character, std::string_view partPath, const Vector3& size,
                            const Vector3& center, float damageMultiplier) {
    Transform* part = character.transform().find(partPath);
    if (!part) return nullptr;
    GameObject& head = part->gameObject();
    // Leaves before size, center and damageMultiplier are used, so the first call's values stand.
    if (auto* existing = head.getComponent<HeadHitbox>()) return existing;
    auto* box = head.addComponent<BoxCollider>();
    box->setSize(size);
    box->setCenter(center);
    auto* hitbox = head.addComponent<HeadHitbox>();
    hitbox->damageMultiplier = damageMultiplier;
    return hitbox;
}

} // namespace sh
