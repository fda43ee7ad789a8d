#pragma once
// A ceiling bulb: a hit swaps its mesh for the broken one, plays its effect and sound, and
// counts once. It keeps its collider, so later hits land on it and change nothing.
#include "game/level/props/breakable_prop.h"
#include "game/progress/item_id.h"
#include "platform/engine.h"
#include "platform/media/mesh.h"

#include <string>
#include <vector>

namespace sh {

class CorridorLamp final : public Behaviour, public BreakableProp {
public:
    Ref<GameObject> NormalMesh;
    Asset<Mesh> BrokenMesh;
    Ref<GameObject> FX;
    std::vector<std::string> excludedTags{"Untagged", "Player", "GameController"};
    ItemId itemid = ItemId::ceilingBulb;

    void start() override;
    void Crushing() override;
    bool broken() const override { return Crushed; }
    bool crushed() const { return Crushed; } // the lamp's own word for it
    int hitOrder() const override { return 2; }

    static void reflect(Reflection<CorridorLamp>& r);

private:
    bool Crushed = false;
};

} // namespace sh
