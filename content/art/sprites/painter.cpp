/*
 * Paints shapes pixel by pixel into a floating-point canvas and converts the result into a
 * texture. Shapes are closures that return a distance, and the combinators nest them, so they are
 * evaluated afresh at each pixel of a fill. Fills stack in call order, later ones on top, and the
 * canvas stays premultiplied until it is exported.
 */
#include "content/art/sprites/painter.h"

#include <algorithm>
#include <cmath>

namespace sh::art {

// The size members are declared before the canvas and so are set first, which lets its length use
// the corrected sizes.
Painter::Painter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      premultiplied_(static_cast<std::size_t>(width_) * height_, Vector4(0)) {}

void Painter::fill(const Shape& shape, Color color) {
    fill(shape, [color](Vector2) { return color; });
}

void Painter::fill(const Shape& shape, const std::function<Color(Vector2)>& colorAt) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vector2 p(x + 0.5f, y + 0.5f);
            // Turns distance from the pixel's centre into a one-pixel soft edge: 0 gives half
            // coverage, -0.5 or less gives full, and 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Color c = colorAt(p);
            const float a = c.a * coverage;
            Vector4& dst = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
            dst = Vector4(c.r * a, c.g * a, c.b * a, a) + dst * (1 - a);
        }
}

std::shared_ptr<Texture> Painter::texture(const std::string& name) const {
    auto t = std::make_shared<Texture>(name, width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vector4 v = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
            if (v.a > 0)
                t->setPixel(x, y, {v.r / v.a, v.g / v.a, v.b / v.a, v.a});
            else
                t->setPixel(x, y, {1, 1, 1, 0}); // white under clear, so filtering never darkens edges
        }
    t->wrap = TextureWrap::Clamp;
    t->mipmaps = false;
    return t;
}

namespace sdf {

Shape circle(Vector2 c, float r) {
    return [=](Vector2 p) { return glm::distance(p, c) - r; };
}

// `h` includes the rounding: the core shrinks by r and the distance then grows back by r.
Shape roundedBox(Vector2 c, Vector2 h, float r) {
    return [=](Vector2 p) {
        Vector2 q = glm::abs(p - c) - h + Vector2(r);
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Shape segment(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        // The floor under the divisor makes a segment with equal ends a plain dot.
        float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return glm::length(pa - ba * t) - r;
    };
}

// The nearest edge gives the distance, and an odd number of crossings to the right gives the
// negative sign. An empty list skips the loop and yields 1e30, which paints nothing.
Shape polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vector2 e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, glm::length(w - e * t));
            // Requiring the ends to lie on different sides of p.y also rules out a zero divisor
            // for level edges.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape ring(Shape s, float w) {
    return [=](Vector2 p) { return std::abs(s(p)) - w; };
}
Shape grow(Shape s, float by) {
    return [=](Vector2 p) { return s(p) - by; };
}
Shape unite(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

} // namespace sdf
} // namespace sh::art
