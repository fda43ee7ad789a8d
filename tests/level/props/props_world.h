#pragma once
// A gameplay scene with a real tally and level controller (LevelWorld) and props made to
// measure in code: each stands under a wave root on the breakable layer, with loose chunks
// that have bodies, so a test sees exactly what a prop reports and throws.
#include "game/level/props/corridor_lamp.h"
#include "game/level/props/desk_lamp.h"
#include "game/level/props/destruction.h"
#include "game/level/props/metal_barrel.h"
#include "platform/media.h"
#include "platform/physics.h"
#include "tests/level/level_world.h"

#include <algorithm>

namespace sh::testing {

class PropsWorld : public LevelWorld {
protected:
    // The tally's count for `kind`; -99 when the kind has no row.
    int tallyCount(ItemId kind) const {
        const auto& items = ui->items();
        auto it = std::find_if(items.begin(), items.end(), [kind](const itemInfo& i) { return i.itemId == kind; });
        return it == items.end() ? -99 : it->itemCount;
    }

    GameObject* propObject(const std::string& name, int wave = 0) {
        GameObject* o = GameObject::create(name, waveRoots.at(wave));
        o->setLayer(13);
        o->addComponent<BoxCollider>();
        o->addComponent<MeshFilter>();
        o->addComponent<MeshRenderer>();
        return o;
    }

    // Hidden chunks beside the prop, facing the world's axes, floating free.
    std::vector<Ref<GameObject>> chunksOf(GameObject* prop, int count = 3) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i) {
            GameObject* c = GameObject::create("Chunk" + std::to_string(i), prop);
            c->setActive(false);
            c->setLayer(12);
            c->transform().setLocalPosition({0.3f * static_cast<float>(i), 1, 0});
            c->addComponent<BoxCollider>()->setSize(Vector3(0.1f));
            c->addComponent<Rigidbody>()->setUseGravity(false);
            out.push_back(c);
        }
        return out;
    }

    MetalBarrel* barrel(int wave = 0) {
        GameObject* o = propObject("Barrel", wave);
        o->addComponent<Rigidbody>()->setUseGravity(false);
        auto* b = o->addComponent<MetalBarrel>();
        b->Chunks = chunksOf(o);
        b->FireFX = GameObject::create("Fire", o);
        b->ExpLight = GameObject::create("Light", b->FireFX.get());
        b->ExpLight->addComponent<Light>()->intensity = 3;
        return b;
    }

    destruction* chunkProp(int wave = 0) {
        GameObject* o = propObject("Box", wave);
        o->addComponent<Rigidbody>()->setUseGravity(false);
        auto* d = o->addComponent<destruction>();
        d->itemsId = ItemId::WoodenBox;
        d->Chunks = chunksOf(o);
        d->HidingObjs.push_back(GameObject::create("Whole", o));
        d->FX = GameObject::create("Dust", o);
        d->FX->setActive(false);
        return d;
    }
};

} // namespace sh::testing
