/*
 * Swaps a standing lamp for its broken counterpart on the first hit and reports the break to the
 * level. Start counts the lamp and hides the broken object; the hit hides the standing parts,
 * shows that object and lowers the counts. The flag set at the top of the break makes later calls
 * return early.
 */
#include "game/level/props/desk_lamp.h"

#include "game/level/props/prop_reports.h"
#include "platform/media.h"
#include "platform/physics.h"

namespace sh {

void DeskLamp::start() {
    registerProp(itemid);
    if (brokenObj) brokenObj->setActive(false);
    if (getComponent<AudioSource>() && brokenObj)
        if (auto* sound = brokenObj->getComponent<AudioSource>()) sound->pitch = Random::range(0.7f, 1.1f);
}

void DeskLamp::Crushing() {
    if (broken_) return;
    broken_ = true;
    // These are extra objects listed for the lamp; its own renderer and collider are switched off
    // separately below.
    for (const Ref<GameObject>& hidden : hidingObjs)
        if (hidden) hidden->setActive(false);
    if (auto* renderer = getComponent<MeshRenderer>()) renderer->setEnabled(false);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    if (brokenObj) {
        // Shown before its animation is played, so the clip starts on an active object.
        brokenObj->setActive(true);
        if (auto* animation = brokenObj->getComponent<Animation>(); animation && animation->findClip(animation->clip))
            animation->play();
    }
    tallyPropBroken(itemid);
    wavePropBroken();
}

void DeskLamp::reflect(Reflection<DeskLamp>& r) {
    r.field("brokenObj", &DeskLamp::brokenObj)
        .field("hidingObjs", &DeskLamp::hidingObjs)
        .field("excludedTags", &DeskLamp::excludedTags)
        .field("itemid", &DeskLamp::itemid)
        .method("Crushing", &DeskLamp::Crushing);
}
SH_REFLECT(DeskLamp);

} // namespace sh
