#pragma once
// Pictures as data: RGBA8 pixels, rows top to bottom, in sRGB. Generators make them,
// materials and UI images show them.
#include "platform/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    static constexpr std::string_view assetKind = "texture";

    Texture() = default;
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1),
          pixels_(static_cast<std::size_t>(width_) * height_ * 4, 255) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void setPixel(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
    Color pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;

private:
    static std::uint8_t toByte(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
    std::string name_;
    int width_ = 1;
    int height_ = 1;
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(4, 255);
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
