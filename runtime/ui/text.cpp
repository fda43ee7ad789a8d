/*
 * Chooses the string a label shows and measures it with the same layout options that drawing uses.
 * Measuring starts from placementOf, which gives the label's pixel rectangle and scale, or the
 * whole screen at scale 1 without a RectTransform. Layout runs in pixels, and the preferred sizes
 * are divided by the scale to give canvas units.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"
#include "runtime/text/language.h"
#include "runtime/text/string_table.h"
#include "runtime/ui/text_mesh.h"
#include "runtime/ui/ui_system.h"

#include <array>

namespace sh {

namespace {
// The numbering carries meaning: layoutOptionsFor takes value % 3 as the column and value / 3 as
// the row, so LowerCenter, 7, is column 1, row 2.
constexpr std::array<EnumEntry, 9> anchors{{{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}}};

struct Placement {
    Rect rect;
    float scale;
};
Placement placementOf(const Text& t) {
    if (const RectTransform* rt = t.rectTransform()) return {rt->rect(), rt->scaleFactor()};
    const Vector2 s = uiScreenSize();
    return {{0, 0, s.x, s.y}, 1.0f};
}
} // namespace

std::span<const EnumEntry> enumEntries(TextAnchor*) { return anchors; }

void Text::reflect(Reflection<Text>& r) {
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing);
}
SH_REFLECT(Text);

void Text::setPattern(std::string pattern, std::vector<std::string> args) {
    text = fillPattern(pattern, args);
    // Remembers the filled result so that shownText can tell whether text was assigned directly
    // since.
    filled_ = text;
    pattern_ = std::move(pattern);
    args_ = std::move(args);
}

std::string Text::shownText() const {
    // The pattern counts only while text is still what it produced; once text differs, text itself
    // is shown.
    if (!pattern_.empty() && text == filled_) return Language::shown(pattern_, args_);
    return Language::shown(text);
}

float Text::preferredWidth() const {
    const Placement p = placementOf(*this);
    LayoutOptions o = layoutOptionsFor(*this, p.rect.size(), p.scale);
    // A width of 0 turns wrapping off, so the result is the unwrapped width even for a label that
    // wraps.
    o.wrapWidth = 0;
    return layoutText(Font::ui(), shownText(), o).width / p.scale;
}

float Text::preferredHeight() const {
    const Placement p = placementOf(*this);
    return layoutFor(*this, p.rect, p.scale).height / p.scale;
}

int Text::lineCount() const {
    const Placement p = placementOf(*this);
    return static_cast<int>(layoutFor(*this, p.rect, p.scale).lines.size());
}

} // namespace sh
