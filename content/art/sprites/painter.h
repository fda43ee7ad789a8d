#pragma once
// A tiny vector painter for UI sprites: shapes as signed distance functions in pixels
// (negative inside), filled with antialiased edges and composited front over back.
#include "platform/media/texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sh::art {

using Shape = std::function<float(Vector2)>;

class Painter {
public:
    Painter(int width, int height);
    void fill(const Shape& shape, Color color);
    void fill(const Shape& shape, const std::function<Color(Vector2)>& colorAt);
    // Pixels rows top to bottom; clamped, no mipmaps (UI images are drawn near 1:1).
    std::shared_ptr<Texture> texture(const std::string& name) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    std::vector<Vector4> premultiplied_;
};

namespace sdf {
Shape circle(Vector2 centre, float radius);
Shape roundedBox(Vector2 centre, Vector2 halfSize, float radius);
Shape segment(Vector2 a, Vector2 b, float radius);
Shape polygon(std::vector<Vector2> points);
Shape ring(Shape shape, float halfWidth); // the outline of a shape
Shape grow(Shape shape, float by);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
} // namespace sdf

} // namespace sh::art
