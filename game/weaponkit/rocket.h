#pragma once
// The launcher's rocket: flies straight along its forward axis and goes off at the first
// thing in its path, or in mid-air when its fuel is spent. It looks ahead by a ray each frame
// rather than waiting for a contact, so it cannot pass through a thin wall between frames.
#include "platform/engine.h"
#include "platform/physics/layers.h"

namespace sh {

class Rocket final : public Behaviour {
public:
    float speed = 30;    // units per second
    float lifetime = 10; // seconds of flight before it goes off anyway
    float radius = 5;
    float power = 1000;
    float damage = 500;
    int mask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player)); // not the player who fired it
    Template effect;

    void explode();
    bool exploded() const { return exploded_; }

    static void reflect(Reflection<Rocket>& r);
    void start() override;
    void update() override;

private:
    void goOff(const Vector3& at);
    bool exploded_ = false;
};

} // namespace sh
