// The glyph atlas fills its pages in place: one texture per page for the whole run, each new
// glyph noted as the rectangle it wrote, so the GPU copy is refreshed by that rectangle alone.
#include "runtime/text/font.h"
#include "runtime/text/glyph_atlas.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

// Builds a tightly packed bitmap, so the row stride passed to add() is simply its width. The cast
// widens before the multiplication, which then runs in size_t.
std::vector<std::uint8_t> solid(int width, int height, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, value);
}

// Coverage of a slot's box, row by row.
std::vector<std::uint8_t> coverageOf(const Texture& page, const AtlasSlot& s) {
    // Walks the box in the same row order as solid() lays out its bytes, so the two results can be
    // compared directly. One byte a pixel makes the index y * width + x.
    std::vector<std::uint8_t> out;
    for (int y = s.y; y < s.y + s.height; ++y)
        for (int x = s.x; x < s.x + s.width; ++x)
            out.push_back(page.pixels()[static_cast<std::size_t>(y) * page.width() + x]);
    return out;
}

TEST(GlyphAtlasInPlace, GlyphsAddedFrameByFrameWriteIntoOnePage) {
    GlyphAtlas atlas(64);
    const auto first = solid(9, 11, 180);
    const AtlasSlot a = atlas.add(9, 11, first.data(), 9);
    // Holding the page for the whole test keeps it alive, so comparing addresses later really
    // tells whether the atlas still uses the same texture.
    const std::shared_ptr<const Texture> page = atlas.page(a.page);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->alphaOnly());
    EXPECT_EQ(page->pixels().size(), 64u * 64u) << "one byte a pixel: coverage is all a glyph page holds";
    EXPECT_EQ(page->pixel(a.x, a.y), (Color{1, 1, 1, 180 / 255.0f})) << "read back as white with its coverage";
    // The address alone shows a reallocation; the copied bytes below show whether the first
    // glyph's pixels survive later writes.
    const std::uint8_t* storage = page->pixels().data();
    const std::vector<std::uint8_t> before = coverageOf(*page, a);

    // A glyph a frame, each one asked for after the page was handed out for drawing.
    struct Case {
        int width, height;
        std::uint8_t value;
    };
    // With the first glyph these cover 741 of the page's 4096 pixels, so there is room for them on
    // page 0. The heights vary, so the boxes are not one repeated shape.
    const std::vector<Case> cases = {{5, 7, 90}, {12, 4, 255}, {30, 9, 40}, {20, 14, 120}, {3, 3, 7}};
    std::vector<std::pair<AtlasSlot, std::uint8_t>> added;
    for (const Case& c : cases) {
        // Read before add(), so that changedSince() reports this one glyph. Read after it, the
        // change would already be behind the revision and the box empty.
        const std::uint64_t revision = page->revision();
        const auto bitmap = solid(c.width, c.height, c.value);
        const AtlasSlot s = atlas.add(c.width, c.height, bitmap.data(), c.width);
        ASSERT_EQ(s.page, 0) << c.width << "x" << c.height;
        EXPECT_EQ(atlas.page(0).get(), page.get()) << "the page is the same texture, not a fresh copy";
        EXPECT_EQ(atlas.page(0)->pixels().data(), storage) << "and its pixels were not reallocated";
        EXPECT_GT(page->revision(), revision);
        EXPECT_EQ(page->changedSince(revision), (PixelRect{s.x, s.y, s.width, s.height}))
            << "the change is exactly the glyph's box";
        added.emplace_back(s, c.value);
    }
    EXPECT_EQ(atlas.pageCount(), 1);
    // The pointers returned by atlas.page(0) in the loop were temporaries and are gone by now, so
    // they do not count here.
    EXPECT_EQ(page.use_count(), 2) << "the atlas and this test: no other snapshot holds the page";
    EXPECT_EQ(coverageOf(*page, a), before) << "earlier glyphs are untouched";
    // Checked once the whole batch is in: a later glyph written over an earlier box would go
    // unnoticed if each were compared straight after its own add().
    for (const auto& [s, value] : added)
        EXPECT_EQ(coverageOf(*page, s), solid(s.width, s.height, value)) << s.x << "," << s.y;
    EXPECT_EQ(page->changedSince(page->revision()), PixelRect{}) << "nothing since the latest revision";
}

TEST(GlyphAtlasInPlace, ChangesSinceAnOlderRevisionAreOneBox) {
    GlyphAtlas atlas(64);
    const auto bitmap = solid(10, 6, 99);
    atlas.add(10, 6, bitmap.data(), 10);
    const auto page = atlas.page(0);
    // Taken after the first glyph, so that glyph stays outside the first box checked below and
    // inside the one since revision 0.
    const std::uint64_t start = page->revision();
    const AtlasSlot b = atlas.add(10, 6, bitmap.data(), 10);
    // The expected box runs from the left edge of the second glyph to the right edge of the third,
    // so its width is two glyphs of 10 plus the gap between them.
    const AtlasSlot c = atlas.add(10, 6, bitmap.data(), 10);
    // Two glyphs side by side on the first shelf, padding between them.
    EXPECT_EQ(page->changedSince(start), (PixelRect{b.x, b.y, c.x + c.width - b.x, c.height}));
    EXPECT_EQ(page->changedSince(0), (PixelRect{0, 0, c.x + c.width, c.height})) << "and all three";
}

TEST(GlyphAtlasInPlace, AFullPageStartsTheNextAndKeepsItsPixels) {
    // A 32-pixel page takes four 15-pixel squares, two across and two down: 30 pixels of glyph
    // each way leave 2 over for padding. A fifth has nowhere to go.
    GlyphAtlas atlas(32);
    const auto bitmap = solid(15, 15, 200);
    std::vector<AtlasSlot> firstPage;
    for (int i = 0; i < 4; ++i) firstPage.push_back(atlas.add(15, 15, bitmap.data(), 15));
    const auto page0 = atlas.page(0);
    const std::uint8_t* storage0 = page0->pixels().data();
    const std::uint64_t revision0 = page0->revision();
    // A copy, not a reference: page0->pixels() is the live storage, and comparing it with itself
    // would prove nothing.
    const std::vector<std::uint8_t> pixels0 = page0->pixels();

    // A different value from the first four, so a glyph that landed on the wrong page would show
    // in the pixel comparisons.
    const auto other = solid(15, 15, 60);
    const AtlasSlot next = atlas.add(15, 15, other.data(), 15);
    ASSERT_EQ(next.page, 1);
    ASSERT_EQ(atlas.pageCount(), 2);
    EXPECT_NE(atlas.page(1).get(), page0.get());
    EXPECT_EQ(atlas.page(0).get(), page0.get());
    EXPECT_EQ(page0->pixels().data(), storage0);
    EXPECT_EQ(page0->revision(), revision0) << "the full page took no more writes";
    EXPECT_EQ(page0->pixels(), pixels0);
    EXPECT_EQ(coverageOf(*atlas.page(1), next), other);
}

// The UI font hands the same page out before and after a batch of new characters.
TEST(GlyphAtlasInPlace, TheUiFontKeepsItsPageAcrossNewGlyphs) {
    Font& font = Font::ui();
    ASSERT_TRUE(font.usable());
    // The page number comes from this glyph and is not assumed to be 0. The reference is read
    // again in the loop, after more glyphs were asked for, so it has to stay valid while the font
    // grows.
    const GlyphImage& g = font.glyph(U'碗', 26);
    ASSERT_GE(g.page, 0);
    const auto page = font.page(g.page);
    // Taken once, outside the loop, so the changed box grows with each new character. That is why
    // the checks below ask for a box that covers the glyph, not one equal to it.
    const std::uint64_t revision = page->revision();
    for (char32_t c : std::u32string(U"杯碟壶罐盘勺叉筷")) {
        const GlyphImage& n = font.glyph(c, 26);
        ASSERT_EQ(n.page, g.page);
        EXPECT_EQ(font.page(n.page).get(), page.get());
        const PixelRect changed = page->changedSince(revision);
        // Turns texture coordinates back into pixels. The width serves for both axes, which relies
        // on the page being square. The 0.01 below absorbs float rounding.
        const float size = static_cast<float>(page->width());
        EXPECT_LE(changed.x, n.uv0.x * size);
        EXPECT_LE(changed.y, n.uv0.y * size);
        EXPECT_GE(changed.x + changed.width, n.uv1.x * size - 0.01f) << "the change covers the new glyph";
        EXPECT_GE(changed.y + changed.height, n.uv1.y * size - 0.01f);
    }
}

} // namespace
} // namespace sh
