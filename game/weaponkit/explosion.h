#pragma once
// A blast: everything within `radius` is pushed away from the centre and damaged, both
// falling off linearly to nothing at the edge, and every breakable prop in reach breaks. A
// scene or template object carrying it blasts once when it first runs; rockets and grenades
// call blast() where they go off.
#include "platform/engine.h"
#include "platform/physics/layers.h"

namespace sh {

class Explosion final : public Behaviour {
public:
    float radius = 5;
    float power = 800;  // push at the centre
    float damage = 300; // at the centre
    int mask = ~Layers::bit(Layers::IgnoreRaycast);
    float lifetime = 3; // the effect object goes this long after the blast; 0 keeps it

    // Returns how many things were reached (bodies or objects, each once).
    static int blast(const Vector3& centre, float radius, float power, float damage,
                     int mask = ~Layers::bit(Layers::IgnoreRaycast));

    // A projectile going off: the blast, a jolt of the view of a player close by, and `effect`
    // (flash, fireball, smoke, sound) placed there if given.
    static void detonate(const Vector3& at, const Quaternion& facing, const Template& effect, float radius, float power,
                         float damage, int mask);

    static void reflect(Reflection<Explosion>& r);
    void start() override;
};

} // namespace sh
