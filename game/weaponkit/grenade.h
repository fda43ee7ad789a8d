#pragma once
// A thrown grenade: a body the thrower flings, going off `delay` seconds after it was made.
#include "platform/engine.h"
#include "platform/physics/layers.h"

namespace sh {

class Grenade final : public Behaviour {
public:
    float delay = 3; // fuse, seconds
    float radius = 6;
    float power = 1000;
    float damage = 400;
    int mask = ~Layers::bit(Layers::IgnoreRaycast); // the thrower is not spared
    Template effect;

    void explode();
    bool exploded() const { return exploded_; }

    static void reflect(Reflection<Grenade>& r);
    void start() override;

private:
    bool exploded_ = false;
};

} // namespace sh
