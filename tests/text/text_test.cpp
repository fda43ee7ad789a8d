// Text: UTF-8 with bad bytes, the CJK font and its atlas, and layout of Chinese and Latin lines.
#include "runtime/core/log_setup.h"
#include "runtime/text/font.h"
#include "runtime/text/glyph_atlas.h"
#include "runtime/text/text_layout.h"
#include "runtime/text/utf8.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = replacementCharacter;
    // The number of replacement characters matters as much as their presence: a sequence that
    // starts well and breaks off gives one for the whole cut piece, while two invalid leads give
    // two. The z after an escape is not a hex digit, so it ends the escape; a letter from a to f
    // there would be read as part of it.
    const std::vector<Case> cases = {
        {"ascii", "Level 3", U"Level 3"},
        {"chinese beside latin", "关卡 3 秒", U"关卡 3 秒"},
        {"four bytes", "\xF0\x9F\x8D\xBE", U"\U0001F37E"},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"cut short, then ascii", "\xE5\x85z", {R, U'z'}},
        {"cut short at the end", "ok\xE5", {U'o', U'k', R}},
        {"overlong slash", "\xC0\xAF", {R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
        {"invalid lead", "\xFF\xFE", {R, R}},
    };
    // EXPECT lets the remaining rows run after a failure, and the label tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.what;
}

TEST(UiFont, FindsTheCjkFaceAndFillsTheAtlas) {
    Font& font = Font::ui();
    // An assertion, because without a real face the glyph and coverage checks below would have
    // nothing to measure.
    ASSERT_TRUE(font.usable()) << "fonts-noto-cjk should be installed";
    EXPECT_NE(font.file().find("NotoSansCJK"), std::string::npos) << font.file();
    const GlyphImage& g = font.glyph(U'瓶', 32);
    ASSERT_TRUE(g.visible);
    ASSERT_GE(g.page, 0);
    auto page = font.page(g.page);
    ASSERT_TRUE(page);
    // Some coverage lands in the glyph's box of the page.
    int covered = 0;
    // Texture coordinates scaled by the page size give the glyph's corner in pixels. The loop then
    // counts pixels more than half covered, each comparison adding 0 or 1.
    const int x0 = static_cast<int>(g.uv0.x * page->width()), y0 = static_cast<int>(g.uv0.y * page->height());
    for (int y = y0; y < y0 + static_cast<int>(g.size.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(g.size.x); ++x) covered += page->pixel(x, y).a > 0.5f;
    // A low floor that shows ink was written, without tying the test to the exact shape of the
    // character.
    EXPECT_GT(covered, 50);
    EXPECT_FALSE(font.glyph(U' ', 32).visible);
    // A CJK character is set on a square; Latin letters are narrower.
    EXPECT_NEAR(font.advance(U'瓶', 32), 32, 1);
    // Half the pixel size, against a full square for the CJK character above.
    EXPECT_LT(font.advance(U'i', 32), 16);
}

TEST(GlyphAtlasPages, FullPageStartsANewOneAndPagesStayPut) {
    GlyphAtlas atlas(32);
    std::vector<std::uint8_t> bitmap(15 * 15, 200);
    // Two across and two down fill a 32-pixel page, so these four stay on page 0 and the next one
    // opens page 1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(atlas.add(15, 15, bitmap.data(), 15).page, 0);
    auto before = atlas.page(0);
    EXPECT_EQ(atlas.page(0), before); // the same texture every time
    AtlasSlot next = atlas.add(15, 15, bitmap.data(), 15);
    EXPECT_EQ(next.page, 1);
    EXPECT_EQ(atlas.pageCount(), 2);
    // A glyph that can fit on no page is refused with page -1 and opens no new one. The bitmap
    // holds 225 bytes, enough for the 200 that a 40 by 5 glyph describes.
    EXPECT_EQ(atlas.add(40, 5, bitmap.data(), 40).page, -1); // larger than a page
    atlas.add(3, 3, bitmap.data(), 3);
    EXPECT_NE(atlas.page(1), nullptr);
    // The first glyph on page 1 takes columns 0 to 14 and one column of padding follows, so the
    // small glyph starts at column 16.
    EXPECT_NEAR(atlas.page(1)->pixel(16, 0).a, 200 / 255.0f, 1e-3) << "the small glyph is beside the first";
}

class Layout : public ::testing::Test {
protected:
    Font& font = Font::ui();
    // A wrap width of 0 means the line is never broken for width. The alignment is 0 for left, 1
    // for centre and 2 for right, as the alignment test below uses it.
    TextLayout lay(std::string_view text, float wrap, int align = 0) {
        LayoutOptions o;
        o.pixelSize = 20;
        o.wrapWidth = wrap;
        o.horizontal = align;
        o.box = {wrap, 200};
        return layoutText(font, text, o);
    }
};

TEST_F(Layout, LatinWrapsAtSpacesAndChineseAnywhere) {
    const TextLayout one = lay("Level select", 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_LT(lay("Level", 0).width, one.width);

    const float word = lay("Level", 0).width;
    // The limit is measured from the font, not fixed: one word and 5 pixels to spare, too little
    // for a second word, so three words make three lines.
    const TextLayout latin = lay("Level select now", word + 5);
    ASSERT_EQ(latin.lines.size(), 3u);
    for (const TextLine& l : latin.lines) EXPECT_LE(l.width, word + 5);
    // A line's first is an index into the layout's glyphs, so this is the character the second
    // line opens with.
    EXPECT_EQ(latin.glyphs[latin.lines[1].first].codePoint, U's'); // the space went, not the word

    const TextLayout cjk = lay("关卡选择关卡选择", 0);
    ASSERT_EQ(cjk.lines.size(), 1u);
    // Eight characters on squares of 20 make 160, give or take 8.
    EXPECT_NEAR(cjk.width, 8 * 20, 8);
    EXPECT_LT(lay("关卡", 0).width, lay("关卡选择", 0).width);
    // A width of 62 takes three squares of 20 but not four, so eight characters break as 3, 3 and
    // 2 with no space to break at.
    const TextLayout wrapped = lay("关卡选择关卡选择", 3 * 20 + 2);
    ASSERT_EQ(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines[0].count, 3u);
    EXPECT_EQ(wrapped.lines[2].count, 2u);
    EXPECT_GT(wrapped.lines[1].baseline, wrapped.lines[0].baseline);

    // Mixed: a number and " 秒" stay one line when they fit; closing punctuation never starts one.
    EXPECT_EQ(lay("剩余 30 秒", 0).lines.size(), 1u);
    // A width of 42 takes two squares, which would leave the full stop alone on the second line.
    // Since it may not start a line, the character before it goes down with it and the break comes
    // after the first.
    const TextLayout punct = lay("瓶子。", 2 * 20 + 2);
    ASSERT_EQ(punct.lines.size(), 2u);
    EXPECT_EQ(punct.glyphs[punct.lines[1].first].codePoint, U'子');
}

TEST_F(Layout, AlignmentAndExplicitBreaks) {
    const TextLayout right = lay("ab\nabcd", 300, 2);
    ASSERT_EQ(right.lines.size(), 2u);
    // The two lines differ in width, so each needs its own starting pen position to end at 300.
    for (const TextLine& l : right.lines) EXPECT_NEAR(right.glyphs[l.first].pen.x + l.width, 300, 0.01);
    const TextLayout centre = lay("ab", 300, 1);
    // Half of the unused width lies to the left of the first glyph.
    EXPECT_NEAR(centre.glyphs[0].pen.x, (300 - centre.lines[0].width) / 2, 0.01);
    EXPECT_EQ(lay("", 100).lines.size(), 1u); // an empty label is still a line tall
}

TEST(FontFallback, NoUsableFontStillMeasures) {
    // Set up before the font is opened, since the error line is written while opening.
    LogCapture log;
    auto font = Font::fromFile("/nonexistent/font.ttc", 0);
    EXPECT_FALSE(font->usable());
    // Compares the whole list, so a second error line would fail the test as surely as a missing
    // one.
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"font /nonexistent/font.ttc (face 0) will not open; text shows as boxes"}));
    LayoutOptions o;
    o.pixelSize = 10;
    o.wrapWidth = 25;
    const TextLayout l = layoutText(*font, "瓶子瓶子 ab", o);
    // Wrapping goes on working from the substitute widths: the seven characters still break into
    // three lines at a width of 25.
    EXPECT_EQ(l.lines.size(), 3u);
    // Visible together with page -1 means there is something to draw but no texture to draw it
    // from, so users of a glyph must check the page before fetching it.
    EXPECT_TRUE(font->glyph(U'瓶', 10).visible);
    EXPECT_EQ(font->glyph(U'瓶', 10).page, -1); // a plain box
}

} // namespace
} // namespace sh
