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
    // Every glyph goes into the atlas first, so the page snapshots taken below hold them all.
    std::vector<const GlyphImage*> images;
    images.reserve(layout.glyphs.size());
    for (const PlacedGlyph& g : layout.glyphs) images.push_back(&font.glyph(g.codePoint, options.pixelSize));
    std::vector<std::shared_ptr<const Texture>> pages;
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const GlyphImage& img = *images[i];
        if (!img.visible) continue;
        // Pixel-aligned pens keep small CJK strokes crisp.
        const Vector2 at{rect.x + std::round(layout.glyphs[i].pen.x) + img.offset.x,
                         rect.y + std::round(layout.glyphs[i].pen.y) + img.offset.y};
        std::shared_ptr<const Texture> tex;
        if (img.page >= 0) {
            if (pages.size() <= static_cast<std::size_t>(img.page))
                pages.resize(static_cast<std::size_t>(img.page) + 1);
            auto& p = pages[static_cast<std::size_t>(img.page)];
            if (!p) p = font.page(img.page);
            tex = p;
        }
        out.push_back(rectQuad({at.x, at.y, img.size.x, img.size.y},
                               {img.uv0.x, img.uv0.y, img.uv1.x - img.uv0.x, img.uv1.y - img.uv0.y}, color,
                               std::move(tex)));
    }
}

} // namespace sh
