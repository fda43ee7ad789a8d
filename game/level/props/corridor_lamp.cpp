/*
 * Registers a lamp with the level's tally at start and, on the first hit, reports the break and
 * then changes how the lamp looks and sounds. One flag guards the whole break, so the counts move
 * once however many hits land. Effects, sound and meshes are optional, and a missing one does not
 * stop the rest.
 */
#include "game/level/props/corridor_lamp.h"

#include "game/level/props/prop_reports.h"
#include "platform/media.h"

namespace sh {

void CorridorLamp::start() {
    registerProp(itemid);
    if (auto* sound = getComponent<AudioSource>()) sound->pitch = Random::range(0.8f, 1.2f);
}

void CorridorLamp::Crushing() {
    if (Crushed) return;
    // Set before the reports, so a call arriving while they run returns at once.
    Crushed = true;
    tallyPropBroken(itemid);
    wavePropBroken();

    // The clip is looked up first, so an animation component without a matching clip is left
    // alone.
    if (auto* animation = getComponent<Animation>(); animation && animation->findClip(animation->clip))
        animation->play();
    if (auto* sound = getComponent<AudioSource>()) sound->play();
    if (FX)
        if (auto* effect = FX->getComponent<ParticleSystem>()) {
            effect->setEmissionEnabled(true);
            effect->play();
        }
    if (NormalMesh) {
        // A skinned renderer takes the broken mesh itself; the mesh filter is tried only when
        // there is none.
        if (auto* skinned = NormalMesh->getComponent<SkinnedMeshRenderer>())
            skinned->mesh = BrokenMesh;
        else if (auto* filter = NormalMesh->getComponent<MeshFilter>())
            filter->mesh = BrokenMesh;
    }
}

void CorridorLamp::reflect(Reflection<CorridorLamp>& r) {
    r.field("NormalMesh", &CorridorLamp::NormalMesh)
        .field("BrokenMesh", &CorridorLamp::BrokenMesh)
        .field("FX", &CorridorLamp::FX)
        .field("excludedTags", &CorridorLamp::excludedTags)
        .field("itemid", &CorridorLamp::itemid)
        .method("Crushing", &CorridorLamp::Crushing);
}
SH_REFLECT(CorridorLamp);

} // namespace sh
