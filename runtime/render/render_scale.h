#pragma once
// The render scale as the renderer applies it: the stored value made safe, and the size of the
// target the cameras draw into.
#include "platform/math.h"

namespace sh {

// Within RenderScale::lowest..highest; a value that is no number (a damaged store) is the standard.
float clampRenderScale(float scale);
// The target times the scale, rounded to whole pixels, never below one pixel.
Vector2 sceneSizeFor(Vector2 target, float scale);

} // namespace sh
