#pragma once
// A chunk prop (a box, a vase, a television): when hit, or by itself on a timer, it hides its
// whole form, bursts into its chunks with its effect and sound, and is removed later.
#include "game/level/props/breakable_prop.h"
#include "game/progress/item_id.h"
#include "platform/engine.h"

#include <vector>

namespace sh {

class destruction final : public Behaviour, public BreakableProp {
public:
    std::vector<Ref<GameObject>> Chunks;
    std::vector<Ref<GameObject>> HidingObjs;
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    float strength = 5;
    bool BreakByClick = false;
    bool DestroyAftertime = true;
    float time = 15;
    Ref<GameObject> FX;
    bool AutoDestroy = false;
    float AutoDestTime = 2;
    ItemId itemsId = ItemId::bottle;

    void start() override;
    void Crushing() override;
    void DestructObject();
    bool broken() const override { return broken_; }
    int hitOrder() const override { return 0; }

    static void reflect(Reflection<destruction>& r);

private:
    // One prop is one target: the timed break after a hit, or a second hit, changes nothing.
    bool broken_ = false;
};

} // namespace sh
