/*
 * Finds the player by tag, works out a chest point from its capsule, and tests whether an object
 * belongs to it by climbing the parents.
 */
#include "kit/characters/player_target.h"

#include "platform/physics.h"

namespace sh {

GameObject* findPlayer() { return GameObject::findWithTag("Player"); }

Vector3 chestOf(const GameObject& player) {
    const Transform& t = player.transform();
    float height = 0;
    Vector3 center(0);
    if (auto* cc = player.getComponent<CharacterController>()) {
        height = cc->height();
        center = cc->center();
    } else if (auto* capsule = player.getComponent<CapsuleCollider>()) {
        height = capsule->height();
        center = capsule->center();
    } else {
        return t.position() + Vector3(0, 1.3f, 0);
    }
    // Three quarters of the way up from the capsule's bottom.
    return t.transformPoint(center) + t.up() * (0.25f * height * t.lossyScale().y);
}

bool isPartOf(const GameObject& object, const GameObject& player) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &player) return true;
    return false;
}

} // namespace sh
