#pragma once
// The UI's one font: a CJK-capable face found through fontconfig (Noto Sans CJK SC), drawn from
// a glyph atlas filled as text asks for glyphs. Without a usable face it says so once and falls
// back to box glyphs, so text still measures, wraps and shows.
#include "platform/math.h"
#include "platform/media/texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sh {

class GlyphAtlas;

struct FontMetrics {
    float ascender = 0;   // baseline to the top of the line, pixels
    float descender = 0;  // baseline to the bottom (negative)
    float lineHeight = 0; // baseline to baseline
};

// One glyph ready to draw: its box relative to the pen on the baseline (y down), and where its
// pixels are: an atlas page (Font::page), or -1 to draw the box in plain colour (the fallback
// glyphs).
struct GlyphImage {
    Vector2 offset{0, 0};
    Vector2 size{0, 0};
    Vector2 uv0{0, 0}, uv1{0, 0};
    int page = -1;
    bool visible = false; // false for blanks
};

class Font {
public:
    // The shared UI font, opened on first use.
    static Font& ui();
    // A face from a file (a .ttc's face `index`); a file that will not do gives the fallback.
    static std::unique_ptr<Font> fromFile(const std::string& path, int index);
    ~Font();

    bool usable() const { return face_ != nullptr; } // false: box glyphs
    const std::string& file() const { return file_; }

    FontMetrics metrics(int pixelSize);
    float advance(char32_t codePoint, int pixelSize);
    const GlyphImage& glyph(char32_t codePoint, int pixelSize);
    // An atlas page; it gains glyphs in place, so the one texture serves every frame.
    std::shared_ptr<const Texture> page(int index);
    int pageCount() const;

private:
    Font();
    bool open(const std::string& path, int index);
    bool setSize(int pixelSize);

    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
    std::string file_;
    int currentSize_ = 0;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::map<int, FontMetrics> metrics_;
    std::map<std::pair<char32_t, int>, float> advances_;
    std::map<std::pair<char32_t, int>, GlyphImage> glyphs_;
};

// The file and face fontconfig gives for a family (and language), if any.
bool findFontFile(const std::string& family, const std::string& language, std::string& path, int& index);

} // namespace sh
