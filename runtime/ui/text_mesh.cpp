#include "runtime/ui/text_mesh.h"

#include "platform/ui/text.h"
#include "runtime/ui/ui_mesh.h"

#include <cmath>

namespace sh {

LayoutOptions layoutOptionsFor(const Text& text, Vector2 box, float scale) {
    LayoutOptions o;
    o.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    o.wrapWidth = text.wrap ? std::max(box.x, 1.0f) : 0;
    o.lineSpacing = text.lineSpacing;
    const int a = static_cast<int>(text.alignment);
    o.horizontal = a % 3;
    o.vertical = a / 3;
    o.box = box;
    return o;
}

TextLayout layoutFor(const Text& text, const Rect& rect, float scale) {
    return layoutText(Font::ui(), text.text, layoutOptionsFor(text, rect.size(), scale));
}

void appendTextQuads(const Text& text, const Rect& rect, float scale, Color color, std::vector<OverlayQuad>& out) {
    Font& font = Font::ui();
    const LayoutOptions options = layoutOptionsFor(text, rect.size(), scale);
    const TextLayout layout = layoutText(font, text.text, options);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphImage& img = font.glyph(placed.codePoint, options.pixelSize);
        if (!img.visible) continue;
        // Pixel-aligned pens keep small CJK strokes crisp.
        const Vector2 at{rect.x + std::round(placed.pen.x) + img.offset.x,
                         rect.y + std::round(placed.pen.y) + img.offset.y};
        std::shared_ptr<const Texture> tex = img.page >= 0 ? font.page(img.page) : nullptr;
        out.push_back(rectQuad({at.x, at.y, img.size.x, img.size.y},
                               {img.uv0.x, img.uv0.y, img.uv1.x - img.uv0.x, img.uv1.y - img.uv0.y}, color,
                               std::move(tex)));
    }
}

} // namespace sh
