/*
 * Packs glyph bitmaps side by side on shelves, and shelves one below another, in square pages.
 * add() finds room, copies the coverage, marks the changed box and then moves the cursor past the
 * new cell. Only the last page takes glyphs, so room left on earlier pages stays unused.
 */
#include "runtime/text/glyph_atlas.h"

#include <string>

namespace sh {

namespace {
constexpr int padding = 1; // keeps linear filtering from bleeding neighbours in
}

GlyphAtlas::Page& GlyphAtlas::newPage() {
    Page p;
    // add() writes coverage into the alpha alone, the page's only channel.
    p.pixels = std::make_shared<Texture>("glyphs" + std::to_string(pages_.size()), pageSize_, pageSize_, true);
    p.pixels->wrap = TextureWrap::Clamp;
    p.pixels->mipmaps = false;
    pages_.push_back(std::move(p));
    return pages_.back();
}

AtlasSlot GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch) {
    const int w = width + padding, h = height + padding;
    if (w > pageSize_ || h > pageSize_) return {};
    if (pages_.empty()) newPage();
    Page* p = &pages_.back();
    // In a 1024-pixel page, a glyph 20 wide needs 21 columns, so at cursorX 1010 it starts a new
    // shelf.
    if (p->cursorX + w > pageSize_) { // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfHeight = 0;
        p->cursorX = 0;
    }
    // newPage() may move the vector's elements, so p must be taken again from its result.
    if (p->shelfY + h > pageSize_) p = &newPage();
    AtlasSlot slot{static_cast<int>(pages_.size()) - 1, p->cursorX, p->shelfY, width, height};
    auto& px = p->pixels->pixels();
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            px[static_cast<std::size_t>(slot.y + row) * pageSize_ + slot.x + col] =
                coverage[static_cast<std::ptrdiff_t>(row) * pitch + col];
    p->pixels->markChanged({slot.x, slot.y, width, height});
    p->cursorX += w;
    if (h > p->shelfHeight) p->shelfHeight = h;
    return slot;
}

std::shared_ptr<const Texture> GlyphAtlas::page(int index) const {
    if (index < 0 || index >= pageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].pixels;
}

} // namespace sh
