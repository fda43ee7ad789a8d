#pragma once
// A loose object that makes a drop sound when it lands, from the interior's drop sounds.
// It stays quiet for its first seconds, while a freshly loaded room settles.
#include "platform/engine.h"

namespace sh {

class QuennelsHouse;

class Pickupable final : public Behaviour {
public:
    static constexpr float warmUpSeconds = 2;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void endWarmUp();

    static void reflect(Reflection<Pickupable>& r);

private:
    Ref<QuennelsHouse> bh;
    bool warmUp = true;
};

} // namespace sh
