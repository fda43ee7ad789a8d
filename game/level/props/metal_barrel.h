#pragma once
// A metal barrel: when hit, or by itself on a timer, it bursts into its chunks, catches fire
// and flashes a light that fades over the following physics steps; then it is removed.
#include "game/level/props/breakable_prop.h"
#include "game/progress/item_id.h"
#include "platform/engine.h"

#include <vector>

namespace sh {

class MetalBarrel final : public Behaviour, public BreakableProp {
public:
    std::vector<Ref<GameObject>> Chunks;
    float BurningTime = 3;
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    bool BreakByClick = true;
    bool DestroyAfterTime = true;
    float time = 5;
    Ref<GameObject> ExpLight;
    Ref<GameObject> FireFX;
    bool AutoDestroy = false;
    float AutoDestTime = 2;
    ItemId itemid = ItemId::MetalBarrell;

    void start() override;
    void fixedUpdate() override;
    void Crushing() override;
    void DestructObject();
    bool broken() const override { return broken_; }
    int hitOrder() const override { return 1; }

    static void reflect(Reflection<MetalBarrel>& r);

private:
    // One barrel is one target: the timed break after a hit, or a second hit, changes nothing.
    bool broken_ = false;
};

} // namespace sh
