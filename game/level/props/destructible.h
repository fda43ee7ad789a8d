#pragma once
// A loose object that shatters when it hits something hard enough: it is replaced by its
// pre-broken copy, whose pieces fly off the impact and settle as scenery. It counts for nothing.
#include "platform/engine.h"
#include "platform/media/audio.h"

#include <vector>

namespace sh {

class Rigidbody;

class Destructible final : public Behaviour {
public:
    Template fracturedTemplate;
    float removeShards = 30;
    std::vector<Asset<AudioClip>> breakSound;

    static constexpr float shatterSpeed = 5.5f;   // relative speed that must be exceeded
    static constexpr float piecesSettleAfter = 3; // seconds until the pieces lose their bodies

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;

    static void reflect(Reflection<Destructible>& r);

private:
    void shatter();

    Ref<Rigidbody> rb;
    Vector3 dir{0};
    bool shattered = false;
};

} // namespace sh
