#pragma once
// Pictures as data: RGBA8 pixels, rows top to bottom, in sRGB (or one byte of alpha a pixel, for
// a picture that is white wherever it is written). Generators make them, materials and UI
// images show them.
#include "platform/math.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Nearest };

// A box of pixels, x and y from the top-left; zero size is no pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class Texture {
public:
    static constexpr std::string_view assetKind = "texture";

    Texture() = default;
    // Opaque white to start with.
    Texture(std::string name, int width, int height) : Texture(std::move(name), width, height, false) {}
    // `alphaOnly`: white wherever it is written, only the alpha telling pixels apart (a glyph
    // page). Its pixels are that alpha alone, one byte each, clear to start with: a quarter of the
    // memory, and a GPU renderer keeps the one channel and reads the white back where the colour was.
    Texture(std::string name, int width, int height, bool alphaOnly)
        : name_(std::move(name)), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1),
          alphaOnly_(alphaOnly),
          pixels_(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), alphaOnly ? 0 : 255) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool alphaOnly() const { return alphaOnly_; }
    int bytesPerPixel() const { return alphaOnly_ ? 1 : 4; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void setPixel(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
        if (alphaOnly_) {
            p[0] = toByte(c.a);
            return;
        }
        p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
    Color pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel()];
        if (alphaOnly_) return {1, 1, 1, p[0] / 255.0f};
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    // Most textures are made once and never change. One that is written while it is shown (the
    // glyph atlas) notes each write here: the revision goes up and the box is kept, so whoever
    // copied it at an older revision refreshes only the box since.
    std::uint64_t revision() const { return revision_; }
    void markChanged(PixelRect box) {
        ++revision_;
        changes_.push_back(box);
        // A reader that far behind takes the whole picture; the notes stay small.
        if (changes_.size() > maxChanges) changes_.erase(changes_.begin(), changes_.begin() + maxChanges / 2);
    }
    // The box covering every write after `revision`: empty when there was none, the whole
    // picture when those writes are no longer all noted.
    PixelRect changedSince(std::uint64_t revision) const {
        if (revision >= revision_) return {};
        if (revision_ - revision > changes_.size()) return {0, 0, width_, height_};
        int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
        for (auto i = changes_.size() - static_cast<std::size_t>(revision_ - revision); i < changes_.size(); ++i) {
            const PixelRect& c = changes_[i];
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x + c.width), y1 = std::max(y1, c.y + c.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;

private:
    static constexpr std::size_t maxChanges = 256;
    static std::uint8_t toByte(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
    std::string name_;
    int width_ = 1;
    int height_ = 1;
    bool alphaOnly_ = false;
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(4, 255);
    std::uint64_t revision_ = 0;
    std::vector<PixelRect> changes_;
};

// A region of a texture for the UI: pixel rect, and borders for nine-slice drawing.
class Sprite {
public:
    static constexpr std::string_view assetKind = "sprite";

    std::string name;
    std::shared_ptr<Texture> texture;
    Vector4 rect{0, 0, 0, 0};   // x, y, width, height in pixels; zero size means the whole texture
    Vector4 border{0, 0, 0, 0}; // left, bottom, right, top in pixels, for sliced images
    float pixelsPerUnit = 100.0f;
};

} // namespace sh
