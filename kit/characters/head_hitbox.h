#pragma once
// The head part of a character: a box collider there, and the first "Damage" receiver a hit on
// it meets on the way up the hierarchy. It tells the level of the head hit and makes the hit
// count `damageMultiplier` times on the body (the body below still takes the plain hit itself).
#include "platform/engine.h"

#include <string_view>

namespace sh {

class HeadHitbox final : public Behaviour {
public:
    float damageMultiplier = 4; // taken as at least 1

    // The "Damage" message, sent by whatever hit the head. Hits on the dead are not head shots.
    void Damage(float amount);

    // Puts a box collider and a head hitbox on the part of `character` at `partPath` (once; a
    // part that has one keeps it). Null when there is no such part.
    static HeadHitbox* fit(GameObject& character, std::string_view partPath, const Vector3& size, const Vector3& center,
                           float damageMultiplier);

    static void reflect(Reflection<HeadHitbox>& r);
};

} // namespace sh
