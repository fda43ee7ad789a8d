/*
 * Runs a chunk prop from registration to removal. Start counts it, resolves its chunk list and may
 * schedule a timed break; the break hides the whole form, throws the chunks, reports to the level
 * and may schedule removal. A hit and the timer enter through the same method, and one flag lets
 * only the first of them act.
 */
#include "game/level/props/destruction.h"

#include "game/level/props/chunk_burst.h"
#include "game/level/props/model_pieces.h"
#include "game/level/props/prop_reports.h"
#include "platform/media.h"

namespace sh {

void destruction::start() {
    registerProp(itemsId);
    // Holders are replaced by their pieces, so expanding the list again at the break gives the
    // same pieces and adds no duplicates.
    Chunks = expandPieces(Chunks);
    // Delayed calls go by name, so this text must match the method name given in reflect.
    if (AutoDestroy) invoke("Crushing", AutoDestTime);
    if (auto* sound = getComponent<AudioSource>()) sound->pitch = Random::range(0.7f, 1.1f);
    for (const Ref<GameObject>& shown : HidingObjs)
        if (shown) shown->setActive(true);
}

void destruction::Crushing() {
    if (broken_) return;
    broken_ = true;
    // Drops the timed break that may still be waiting when a hit came first.
    cancelInvoke("Crushing");
    for (const Ref<GameObject>& hidden : HidingObjs)
        if (hidden) hidden->setActive(false);
    if (FX) FX->setActive(true);
    if (auto* sound = getComponent<AudioSource>()) sound->play();
    retireWhole(gameObject());
    wavePropBroken();
    Chunks = expandPieces(Chunks); // a prop hit before its first frame has not expanded them yet
    burstChunks(Chunks, ExplosionForce, ChunksRotation);
    // Removal is delayed, by 15 seconds unless set otherwise, so the object stays alive while its
    // sound plays.
    if (DestroyAftertime) invoke("DestructObject", time);
    tallyPropBroken(itemsId);
}

void destruction::DestructObject() { Object::destroy(&gameObject()); }

void destruction::reflect(Reflection<destruction>& r) {
    r.field("Chunks", &destruction::Chunks)
        .field("HidingObjs", &destruction::HidingObjs)
        .field("Health", &destruction::Health)
        .field("ExplosionForce", &destruction::ExplosionForce)
        .field("ChunksRotation", &destruction::ChunksRotation)
        .field("strength", &destruction::strength)
        .field("BreakByClick", &destruction::BreakByClick)
        .field("DestroyAftertime", &destruction::DestroyAftertime)
        .field("time", &destruction::time)
        .field("FX", &destruction::FX)
        .field("AutoDestroy", &destruction::AutoDestroy)
        .field("AutoDestTime", &destruction::AutoDestTime)
        .field("itemsId", &destruction::itemsId)
        .method("Crushing", &destruction::Crushing)
        .method("DestructObject", &destruction::DestructObject);
}
SH_REFLECT(destruction);

} // namespace sh
