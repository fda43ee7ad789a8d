#pragma once
// Glyph bitmaps packed into RGBA8 pages (white, coverage in alpha) on shelves; a full page
// starts the next. Each page is one texture for the whole run: a new glyph is written into it
// in place and noted as a changed box (Texture::markChanged), so the renderer refreshes just
// that box of its copy, and quads already made keep pointing at the right pixels.
#include "platform/media/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sh {

struct AtlasSlot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    // Copies an 8-bit coverage bitmap in; a slot with page -1 when it is larger than a page.
    AtlasSlot add(int width, int height, const std::uint8_t* coverage, int pitch);
    std::shared_ptr<const Texture> page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

private:
    struct Page {
        std::shared_ptr<Texture> pixels;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    Page& newPage();
    int pageSize_;
    std::vector<Page> pages_;
};

} // namespace sh
