#include "runtime/ui/text_mesh.h"

#include "platform/ui/text.h"
#include "runtime/text/language.h"
#include "runtime/ui/ui_mesh.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace sh {

namespace {

bool sameOptions(const LayoutOptions& a, const LayoutOptions& b) {
    return a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.box == b.box;
}

// Each label's last layout, kept while its string, language, font and options stay as they
// were: the HUD draws the same few labels every frame and only now and then changes what one says.
struct KeptLayout {
    ObjectHandle owner;
    const Font* font = nullptr;
    std::string text, pattern;
    std::uint64_t language = 0;
    LayoutOptions options;
    TextLayout layout;
};

const TextLayout& keptLayout(const Text& text, Font& font, const LayoutOptions& options) {
    static auto& kept = *new std::unordered_map<std::uint32_t, KeptLayout>(); // by handle slot; lives to the exit
    static int sinceSweep = 0;
    KeptLayout& k = kept[text.handle().index];
    if (k.owner == text.handle() && k.font == &font && k.text == text.text && k.pattern == text.pattern() &&
        k.language == Language::generation() && sameOptions(k.options, options))
        return k.layout;
    k.owner = text.handle();
    k.font = &font;
    k.text = text.text;
    k.pattern = text.pattern();
    k.language = Language::generation();
    k.options = options;
    k.layout = layoutText(font, text.shownText(), options);
    // Now and then, drop the layouts of labels that have gone.
    if (++sinceSweep >= 512) {
        sinceSweep = 0;
        std::erase_if(kept, [](const auto& entry) { return !resolveObject(entry.second.owner); });
    }
    return kept[text.handle().index].layout;
}

} // namespace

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
    return layoutText(Font::ui(), text.shownText(), layoutOptionsFor(text, rect.size(), scale));
}

void appendTextQuads(const Text& text, const Rect& rect, float scale, Color color, std::vector<OverlayQuad>& out) {
    Font& font = Font::ui();
    const LayoutOptions options = layoutOptionsFor(text, rect.size(), scale);
    const TextLayout& layout = keptLayout(text, font, options);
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
