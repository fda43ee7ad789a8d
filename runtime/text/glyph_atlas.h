#pragma once
// Glyph bitmaps packed into RGBA8 pages (white, coverage in alpha) on shelves; a full page
// starts the next. A page's texture is handed out as a snapshot renewed after it changes, so
// a renderer that keys its uploads by texture sees new glyphs as a new texture.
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
    std::shared_ptr<const Texture> page(int index);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

private:
    struct Page {
        std::shared_ptr<Texture> pixels;
        std::shared_ptr<const Texture> snapshot;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        bool changed = true;
    };
    Page& newPage();
    int pageSize_;
    std::vector<Page> pages_;
};

} // namespace sh
