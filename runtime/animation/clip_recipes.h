#pragma once
// "anim:" recipes: the stock clips game objects need, named in scene fields of kind animclip
// (an Asset<AnimationClip>) instead of being written out key by key.
//
//   anim:open?axis=y&angle=90&length=0.5      a door or lid swinging open (Smooth, Once)
//   anim:recoil?distance=0.05&angle=6         a kick back along -z and up, settling again
//   anim:bob?height=0.05&length=1             rising and falling, looping
//   anim:fall?axis=x&angle=90&drop=0          tipping over with gravity's pace, a small bounce
//   anim:flicker?blinks=3&length=1            the active flag blinking off and on, looping
//
// Every recipe also takes `path` (the child it moves, "" for the object itself), `name` (the
// clip's name; the recipe's name by default), `length` (seconds) and `wrap` (once, loop,
// pingpong, clamp). Position curves write absolute local values: `x`, `y`, `z` give the rest
// position they start from (0 by default); `from` is open's and fall's starting angle.
#include "platform/engine/assets.h"
#include "platform/media/animation.h"

#include <memory>
#include <string>

namespace sh {

// Null with `why` naming the recipe and what is wrong with it.
std::shared_ptr<AnimationClip> buildClipRecipe(const AssetRecipe& recipe, std::string& why);

} // namespace sh
