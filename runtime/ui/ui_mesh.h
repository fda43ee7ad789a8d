#pragma once
// Overlay quads for one element: images simple, nine-sliced or filled, raw images, text glyphs.
// Colours are the graphic's draw colour times its canvas groups' alpha; clipped elements carry
// their viewport as the quads' clip rect.
#include "runtime/render/overlay.h"
#include "runtime/ui/ui_tree.h"

#include <vector>

namespace sh {

void appendQuads(const UiElement& element, std::vector<OverlayQuad>& out);

// An axis-aligned quad of `screen` showing `uv` (both x, y, w, h).
OverlayQuad rectQuad(const Rect& screen, const Rect& uv, Color color, std::shared_ptr<const Texture> texture);

} // namespace sh
