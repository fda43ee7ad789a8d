#include "game/level/props/metal_barrel.h"

#include "game/level/props/chunk_burst.h"
#include "game/level/props/model_pieces.h"
#include "game/level/props/prop_reports.h"
#include "platform/media.h"

#include <algorithm>

namespace sh {

namespace {
constexpr float lightFadePerStep = 0.3f;
}

void MetalBarrel::start() {
    registerProp(itemid);
    Chunks = expandPieces(Chunks);
    if (AutoDestroy) invoke("Crushing", AutoDestTime);
    if (FireFX) FireFX->setActive(false);
    if (auto* sound = getComponent<AudioSource>()) sound->pitch = Random::range(1.0f, 1.3f);
}

void MetalBarrel::fixedUpdate() {
    // The flash of the burst dies away over the steps after it; the barrel being broken is
    // what starts it, whether or not the barrel has a renderer of its own to switch off.
    if (!broken_ || !ExpLight) return;
    if (auto* light = ExpLight->getComponent<Light>(); light && light->intensity > 0)
        light->intensity = std::max(0.0f, light->intensity - lightFadePerStep);
}

void MetalBarrel::Crushing() {
    if (broken_) return;
    broken_ = true;
    cancelInvoke("Crushing");
    tallyPropBroken(itemid);
    if (FireFX) FireFX->setActive(true);
    retireWhole(gameObject());
    wavePropBroken();
    Chunks = expandPieces(Chunks); // a prop hit before its first frame has not expanded them yet
    burstChunks(Chunks, ExplosionForce, ChunksRotation);
    if (DestroyAfterTime) invoke("DestructObject", time);
}

void MetalBarrel::DestructObject() { Object::destroy(&gameObject()); }

void MetalBarrel::reflect(Reflection<MetalBarrel>& r) {
    r.field("Chunks", &MetalBarrel::Chunks)
        .field("BurningTime", &MetalBarrel::BurningTime)
        .field("Health", &MetalBarrel::Health)
        .field("ExplosionForce", &MetalBarrel::ExplosionForce)
        .field("ChunksRotation", &MetalBarrel::ChunksRotation)
        .field("BreakByClick", &MetalBarrel::BreakByClick)
        .field("DestroyAfterTime", &MetalBarrel::DestroyAfterTime)
        .field("time", &MetalBarrel::time)
        .field("ExpLight", &MetalBarrel::ExpLight)
        .field("FireFX", &MetalBarrel::FireFX)
        .field("AutoDestroy", &MetalBarrel::AutoDestroy)
        .field("AutoDestTime", &MetalBarrel::AutoDestTime)
        .field("itemid", &MetalBarrel::itemid)
        .method("Crushing", &MetalBarrel::Crushing)
        .method("DestructObject", &MetalBarrel::DestructObject);
}
SH_REFLECT(MetalBarrel);

} // namespace sh
