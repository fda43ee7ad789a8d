#pragma once
// A desk lamp: a hit hides the standing lamp and shows the fallen one. Its own collider goes
// off with it, so nothing can hit it again.
#include "game/level/props/breakable_prop.h"
#include "game/progress/item_id.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace sh {

class DeskLamp final : public Behaviour, public BreakableProp {
public:
    Ref<GameObject> brokenObj;
    std::vector<Ref<GameObject>> hidingObjs;
    std::vector<std::string> excludedTags{"Untagged", "Player", "GameController"};
    ItemId itemid = ItemId::Desk;

    void start() override;
    void Crushing() override;
    bool broken() const override { return broken_; }
    int hitOrder() const override { return 3; }

    static void reflect(Reflection<DeskLamp>& r);

private:
    // A lamp is one target: a second call (a blast and a shot in the same frame) changes nothing.
    bool broken_ = false;
};

} // namespace sh
