#pragma once
// Clips named by recipe in a scene file ("anim:open?angle=110"), handed to the Animation on the
// same object when this wakes, as if they had been written out in its `clips`. List it before
// the Animation so a default clip among them can play automatically.
#include "platform/engine/assets.h"
#include "platform/media/animation.h"

#include <vector>

namespace sh {

class AnimationClips final : public Behaviour {
public:
    std::vector<Asset<AnimationClip>> clips;

    static void reflect(Reflection<AnimationClips>& r);
    void awake() override;
};

} // namespace sh
