#pragma once
// The hit-scan part of a gun: rays from its node along the node's forward axis, scattered by
// `inaccuracy` along its up and right axes, reaching at most `range`. What a ray hits is
// pushed by `force` at the hit point, hears "Damage" with `damage` (sent up its hierarchy; a
// receiver is not required), gets an impact mark chosen by its tag, and a breakable prop on
// the breakable layer is broken.
#include "platform/engine.h"
#include "platform/physics/layers.h"

#include <vector>

namespace sh {

struct RaycastHit;

class RaycastShooter final : public Behaviour {
public:
    float inaccuracy = 0.02f;
    float damage = 50;
    float range = 100;
    float force = 500;
    float shotLoudness = 30; // metres within which characters hear a shot
    int projectilecount = 1;
    // Layers the rays see: everything but "IgnoreRaycast" and the player's own.
    int mask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player));
    float markLifetime = 20; // seconds an impact mark stays
    float meleeDelay = 0.2f; // a melee attachment's blow lands this long into its strike

    // Impact marks by surface tag. "nodecal" surfaces get none; any tag not listed here takes
    // the "Untagged" mark. A melee ray leaves `bloodMark` on "flesh" and `meleeMark` elsewhere.
    Template concreteMark, metalMark, woodMark, waterMark, glassMark, fleshMark, untaggedMark;
    Template bloodMark, meleeMark;

    // `projectilecount` rays; one ray; one melee ray. Each returns how many rays hit.
    int fire();
    int fireOne();
    int fireMelee();
    // A melee attachment's strike, on the "melee" message: its default clip plays and the
    // melee ray goes `meleeDelay` later.
    void melee();
    Sequence meleeStrike(float waitTime);

    static void reflect(Reflection<RaycastShooter>& r);

private:
    void fireMessage() { fire(); }
    void fireOneMessage() { fireOne(); }
    void fireMeleeMessage() { fireMelee(); }
    enum class Kind { Shot, Melee };
    bool cast(Kind kind);
    const Template* markFor(const std::string& tag, Kind kind) const;
    void mark(const RaycastHit& hit, Kind kind) const;
};

} // namespace sh
