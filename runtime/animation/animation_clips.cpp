#include "runtime/animation/animation_clips.h"

#include "platform/engine.h"

namespace sh {

void AnimationClips::reflect(Reflection<AnimationClips>& r) { r.field("clips", &AnimationClips::clips); }
SH_REFLECT(AnimationClips);

void AnimationClips::awake() {
    auto* animation = getComponent<Animation>();
    if (!animation) {
        Log::error("AnimationClips on \"" + name() + "\": no Animation on the object to give the clips to");
        return;
    }
    // A recipe that did not build was reported where the scene named it; the rest still go in.
    for (const Asset<AnimationClip>& c : clips)
        if (c) animation->addClip(*c.value);
}

} // namespace sh
