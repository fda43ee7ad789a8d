/*
 * Finds a font file, opens it with FreeType, and turns code points into metrics, advances and
 * atlas images, each computed once per pixel size and then served from a cache. Lookup yields a
 * path and face index, which open() loads and checks before keeping the face. Measuring and
 * rendering share that one face, whose current size is state, so each goes through setSize()
 * first. With no usable face the object still works: metrics and advances become fixed fractions
 * of the pixel size, and glyphs become plain boxes.
 */
#include "runtime/text/font.h"

#include "platform/engine/log.h"
#include "runtime/text/glyph_atlas.h"
#include "runtime/text/script_class.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace sh {

namespace {

constexpr const char* uiFamily = "Noto Sans CJK SC";
constexpr const char* uiLanguage = "zh-cn";
constexpr char32_t cjkProbe = U'关'; // a face without this cannot show the game's menus

FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }

} // namespace

#if defined(__EMSCRIPTEN__)

// The browser has no fontconfig and no system fonts: the page's data package carries one face,
// cut from the same CJK font to the characters the game shows (scripts/web/font-subset.sh).
bool findFontFile(const std::string&, const std::string&, std::string& path, int& index) {
    // Family and language are ignored and success is unconditional, so a missing or bad file shows
    // up only in open().
    path = "/font/ui.otf";
    index = 0;
    return true;
}

#else

bool findFontFile(const std::string& family, const std::string& language, std::string& path, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty()) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // with the configuration's rules and defaults. The match is the closest font installed, not
    // necessarily the family asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
            index = faceIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // One look-up at start-up: hand fontconfig's caches back rather than hold them for the run.
    FcFini();
    return found;
}

#endif

Font::Font() : atlas_(std::make_unique<GlyphAtlas>()) {}

Font::~Font() {
    // The face goes first: closing the library also frees its faces, which would leave this handle
    // dangling.
    if (face_) FT_Done_Face(face(face_));
    if (library_) FT_Done_FreeType(lib(library_));
}

Font& Font::ui() {
    // Built on the first call and kept until exit. A failed lookup is remembered too, as a font
    // without a face, and is not retried.
    static std::unique_ptr<Font> font = [] {
        std::string path;
        int index = 0;
        if (!findFontFile(uiFamily, uiLanguage, path, index)) {
            Log::error(std::string("no font found for \"") + uiFamily + "\" (fontconfig); text shows as boxes");
            return std::unique_ptr<Font>(new Font());
        }
        return fromFile(path, index);
    }();
    return *font;
}

std::unique_ptr<Font> Font::fromFile(const std::string& path, int index) {
    std::unique_ptr<Font> font(new Font());
    // The result is ignored on purpose of the fallback: callers get a non-null font even when
    // opening fails.
    font->open(path, index);
    return font;
}

bool Font::open(const std::string& path, int index) {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
        Log::error("FreeType did not start; text shows as boxes");
        return false;
    }
    // Stored before the face is tried, so the destructor closes the library on the failure paths
    // below.
    library_ = l;
    FT_Face f = nullptr;
    if (FT_New_Face(l, path.c_str(), index, &f) != 0) {
        Log::error("font " + path + " (face " + std::to_string(index) + ") will not open; text shows as boxes");
        return false;
    }
    // Glyph index 0 means the face has no glyph for the character. face_ is set only after this
    // check, so a non-null face_ has passed it.
    if (FT_Get_Char_Index(f, cjkProbe) == 0) {
        Log::error("font " + path + " has no Chinese glyphs; text shows as boxes");
        FT_Done_Face(f);
        return false;
    }
    face_ = f;
    file_ = path;
    return true;
}

bool Font::setSize(int pixelSize) {
    if (!face_) return false;
    if (currentSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

FontMetrics Font::metrics(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    FontMetrics m;
    if (setSize(pixelSize)) {
        // FreeType gives these in 26.6 fixed point, 64 units to the pixel: 1216 becomes 19. The
        // descender is negative, below the baseline.
        const FT_Size_Metrics& sm = face(face_)->size->metrics;
        m.ascender = static_cast<float>(sm.ascender) / 64.0f;
        m.descender = static_cast<float>(sm.descender) / 64.0f;
        m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    } else {
        const auto px = static_cast<float>(pixelSize);
        m = {0.8f * px, -0.2f * px, 1.2f * px};
    }
    metrics_[pixelSize] = m;
    return m;
}

float Font::advance(char32_t codePoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(codePoint, pixelSize);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float a = 0;
    if (setSize(pixelSize) && FT_Load_Char(face(face_), codePoint, FT_LOAD_DEFAULT) == 0) {
        a = static_cast<float>(face(face_)->glyph->advance.x) / 64.0f;
    } else {
        const auto px = static_cast<float>(pixelSize);
        // At 20 pixels a space advances 6, a wide character 20 and others 12. A character that
        // fails to load from a good face lands here as well.
        a = codePoint == U' ' ? 0.3f * px : (isWide(codePoint) ? px : 0.6f * px);
    }
    advances_[key] = a;
    return a;
}

const GlyphImage& Font::glyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(codePoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphImage g;
    if (setSize(pixelSize) && FT_Load_Char(face(face_), codePoint, FT_LOAD_RENDER) == 0) {
        // The slot is overwritten by the next load on this face, so its bitmap and bearings are
        // used before anything else is loaded.
        FT_GlyphSlot slot = face(face_)->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            AtlasSlot s = atlas_->add(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch);
            // A negative page leaves the glyph invisible, and that result is cached like an empty
            // bitmap's.
            if (s.page >= 0) {
                const auto size = static_cast<float>(atlas_->pageSize());
                // bitmap_top counts upwards from the baseline while offsets here grow downwards: a
                // top of 15 gives -15.
                g.offset = {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)};
                g.size = {static_cast<float>(s.width), static_cast<float>(s.height)};
                g.uv0 = {s.x / size, s.y / size};
                g.uv1 = {(s.x + s.width) / size, (s.y + s.height) / size};
                g.page = s.page;
                g.visible = true;
            }
        }
    } else if (!face_ && codePoint != U' ' && codePoint != U'\t') {
        // The box takes its width from the estimated advance: a wide character at 20 pixels gets a
        // 16 by 14 box, inset 2 and standing on the baseline.
        const float a = advance(codePoint, pixelSize), px = static_cast<float>(pixelSize);
        g.offset = {0.1f * a, -0.7f * px};
        g.size = {0.8f * a, 0.7f * px};
        g.visible = true;
    }
    return glyphs_[key] = g;
}

std::shared_ptr<const Texture> Font::page(int index) { return atlas_->page(index); }
int Font::pageCount() const { return atlas_->pageCount(); }

} // namespace sh
