#pragma once
// The player as the characters see it: the object tagged "Player", where its chest is, and
// whether something a ray met is part of it.
#include "platform/engine.h"

namespace sh {

// The active object tagged "Player", or null.
GameObject* findPlayer();
// Three quarters of the way up the player's capsule (its CharacterController or CapsuleCollider),
// or 1.3 above its origin when it has neither.
Vector3 chestOf(const GameObject& player);
// `object` is the player or one of its descendants.
bool isPartOf(const GameObject& object, const GameObject& player);

} // namespace sh
