#pragma once
// Text as it is laid out and drawn: the one place Text's fields become layout options, so
// measuring and drawing always agree.
#include "platform/ui/rect.h"
#include "runtime/render/overlay.h"
#include "runtime/text/text_layout.h"

#include <vector>

namespace sh {

class Text;

LayoutOptions layoutOptionsFor(const Text& text, Vector2 boxPixels, float scale);
// Laid out in `rect` (screen pixels) at `scale` pixels per canvas unit.
TextLayout layoutFor(const Text& text, const Rect& rect, float scale);
void appendTextQuads(const Text& text, const Rect& rect, float scale, Color color, std::vector<OverlayQuad>& out);

} // namespace sh
