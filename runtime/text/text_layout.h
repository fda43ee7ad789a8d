#pragma once
// Lines and glyph positions for a string in a box. Breaks come at '\n', at spaces (which are
// dropped at the end of a line), and on either side of a wide (CJK) character except before
// closing punctuation; a word wider than the box is cut between characters.
#include "platform/math.h"
#include "runtime/text/font.h"

#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct LayoutOptions {
    int pixelSize = 14;
    float wrapWidth = 0; // <= 0: no wrapping
    float lineSpacing = 1;
    int horizontal = 0; // 0 left, 1 centre, 2 right
    int vertical = 0;   // 0 top, 1 middle, 2 bottom
    Vector2 box{0, 0};  // what alignment places the text in
};

struct PlacedGlyph {
    char32_t codePoint;
    Vector2 pen; // on the baseline, from the box's top-left, y down
};

struct TextLine {
    float width = 0;
    float baseline = 0;
    std::size_t first = 0, count = 0; // into glyphs
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;  // widest line
    float height = 0; // lines x line height x spacing
};

TextLayout layoutText(Font& font, std::u32string_view text, const LayoutOptions& options);
TextLayout layoutText(Font& font, std::string_view utf8, const LayoutOptions& options);

} // namespace sh
