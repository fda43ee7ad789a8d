/*
 * Turns UI elements into textured quads for the overlay. appendQuads works out the final colour,
 * drops what cannot be seen, and picks a builder by the kind of graphic: a plain, sliced or filled
 * image, a raw image or text. The builders append to one shared list, and appendQuads then stamps
 * the element's clip on the quads added since it began. Positions are screen pixels with y down,
 * and texture coordinates start at the top left.
 */
#include "runtime/ui/ui_mesh.h"

#include "platform/engine/component_cast.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "runtime/ui/text_mesh.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

Vector2 lerp2(const Rect& r, Vector2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

// The sprite's region of its texture in texture coordinates, (0,0) top-left.
Rect spriteUv(const Sprite& s) {
    const auto& tex = s.texture;
    // rect holds x, y, width and height in z and w. Without a texture or a real size the whole 0
    // to 1 range is used. Otherwise a 64x32 region at (64, 0) of a 256x128 texture gives {0.25, 0,
    // 0.25, 0.25}.
    if (!tex || s.rect.z <= 0 || s.rect.w <= 0) return {0, 0, 1, 1};
    const auto w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    return {s.rect.x / w, s.rect.y / h, s.rect.z / w, s.rect.w / h};
}

// The size that borders are measured against: the sprite's region, else the whole texture. The
// last resort of 1x1 keeps the divisions in sliced from dividing by zero.
Vector2 spritePixels(const Sprite& s) {
    if (s.rect.z > 0 && s.rect.w > 0) return {s.rect.z, s.rect.w};
    if (s.texture) return {static_cast<float>(s.texture->width()), static_cast<float>(s.texture->height())};
    return {1, 1};
}

// Draws a sprite as a 3x3 grid in which the corners keep their size and the edges and centre
// stretch. The caller must make sure the image has a sprite.
void sliced(const Image& img, const UiElement& e, Color color, std::vector<OverlayQuad>& out) {
    const Sprite& s = *img.sprite.value;
    const Rect uv = spriteUv(s);
    const Vector2 px = spritePixels(s);
    // Borders: left, bottom, right, top in sprite pixels, shown at 100 sprite pixels per unit.
    const float unit = e.scale * 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
    // At scale 1, a sprite with 200 pixels per unit has unit = 0.5, so a border of 20 sprite
    // pixels is drawn 10 pixels wide.
    float l = s.border.x * unit, b = s.border.y * unit, r = s.border.z * unit, t = s.border.w * unit;
    // A rect smaller than its borders squeezes them in proportion.
    if (l + r > e.rect.width && l + r > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5 and become 15 and 5, so the inner
        // grid lines meet but never cross.
        const float k = e.rect.width / (l + r);
        l *= k, r *= k;
    }
    if (t + b > e.rect.height && t + b > 0) {
        const float k = e.rect.height / (t + b);
        t *= k, b *= k;
    }
    const float xs[4] = {e.rect.x, e.rect.x + l, e.rect.xMax() - r, e.rect.xMax()};
    const float ys[4] = {e.rect.y, e.rect.y + t, e.rect.yMax() - b, e.rect.yMax()};
    // Taken from the unsqueezed borders, so a squeezed corner shows its whole picture smaller
    // instead of a cut piece. Vertically the top border, w, comes first, since rows run downwards.
    const float us[4] = {uv.x, uv.x + uv.width * s.border.x / px.x, uv.x + uv.width * (1 - s.border.z / px.x),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * s.border.w / px.y, uv.y + uv.height * (1 - s.border.y / px.y),
                         uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !img.fillCenter) continue;
            const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A zero border leaves its row or column without area, and those pieces are skipped.
            if (piece.empty()) continue;
            out.push_back(
                rectQuad(piece, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color, s.texture));
        }
}

// Radial fill: from the top, clockwise (or not), in eight sectors, each a triangle from the
// centre to a stretch of the rectangle's edge (a quad with its last corner doubled).
void radial(const Image& img, const UiElement& e, const Rect& uv, Color color,
            const std::shared_ptr<const Texture>& tex, std::vector<OverlayQuad>& out) {
    const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    const float total = amount * 360.0f;
    auto edgePoint = [&](float degrees) { // unit square, y down
        const float a = glm::radians(degrees);
        Vector2 d{std::sin(a), -std::cos(a)};
        if (!img.fillClockwise) d.x = -d.x;
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees gives (0.71, -0.71) / 0.71, which lands on the top right corner (1, 0).
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return Vector2{0.5f, 0.5f} + 0.5f * d / m;
    };
    // Sectors of 45 degrees put the square's corners on sector borders, so each outer edge is a
    // straight stretch of one side. An amount of 0.3 is 108 degrees: two full sectors, one from 90
    // to 108, and then the loop stops.
    for (int k = 0; k < 8; ++k) {
        const float a0 = 45.0f * static_cast<float>(k);
        const float a1 = std::min(total, a0 + 45.0f);
        if (a1 <= a0) break;
        const Vector2 pts[4] = {{0.5f, 0.5f}, edgePoint(a0), edgePoint(a1), edgePoint(a1)};
        OverlayQuad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = lerp2(e.rect, pts[i]);
            q.uvs[i] = lerp2(uv, pts[i]);
        }
        q.color = color;
        q.texture = tex;
        out.push_back(std::move(q));
    }
}

// Shows part of an image by cutting the rectangle and its texture region by the same share, so the
// picture is revealed and not squashed. It also works without a sprite, as a plain coloured bar.
void filled(const Image& img, const UiElement& e, Color color, std::vector<OverlayQuad>& out) {
    const Rect uv = img.sprite ? spriteUv(*img.sprite.value) : Rect{0, 0, 1, 1};
    std::shared_ptr<const Texture> tex = img.sprite ? img.sprite->texture : nullptr;
    const float t = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (t <= 0) return;
    if (img.fillMethod == FillMethod::Radial360) return radial(img, e, uv, color, tex, out);
    Rect r = e.rect, u = uv;
    if (img.fillMethod == FillMethod::Horizontal) {
        r.width *= t, u.width *= t;
        // Origin 1 keeps the right part: a rect 200 wide at x = 0 filled to 0.25 becomes 50 wide
        // at x = 150, and the texture region moves along with it.
        if (img.fillOrigin == 1) r.x = e.rect.xMax() - r.width, u.x = uv.x + uv.width - u.width;
    } else {
        r.height *= t, u.height *= t;
        // Origin 0 is the bottom: the kept part is the lower one (screen y grows downwards).
        if (img.fillOrigin == 0) r.y = e.rect.yMax() - r.height, u.y = uv.y + uv.height - u.height;
    }
    out.push_back(rectQuad(r, u, color, std::move(tex)));
}

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

} // namespace

// Corners run clockwise on screen from the top left, and the texture coordinates follow the same
// order; the two must stay in step.
OverlayQuad rectQuad(const Rect& s, const Rect& uv, Color color, std::shared_ptr<const Texture> texture) {
    OverlayQuad q;
    q.corners[0] = {s.x, s.y};
    q.corners[1] = {s.xMax(), s.y};
    q.corners[2] = {s.xMax(), s.yMax()};
    q.corners[3] = {s.x, s.yMax()};
    q.uvs[0] = {uv.x, uv.y};
    q.uvs[1] = {uv.x + uv.width, uv.y};
    q.uvs[2] = {uv.x + uv.width, uv.y + uv.height};
    q.uvs[3] = {uv.x, uv.y + uv.height};
    q.color = color;
    q.texture = std::move(texture);
    return q;
}

void appendQuads(const UiElement& e, std::vector<OverlayQuad>& out) {
    const Color color = withAlpha(e.graphic->drawColor(), e.alpha);
    if (color.a <= 0 || e.rect.empty()) return;
    if (e.clipped && e.clip.empty()) return;
    // Marks where this element's quads begin, so that the clip at the end leaves those of earlier
    // elements alone.
    const std::size_t first = out.size();
    if (auto* img = componentAs<Image>(e.graphic)) {
        // Filled comes first because it needs no sprite. Sliced without a sprite or texture falls
        // through to a single quad.
        if (img->type == ImageType::Filled)
            filled(*img, e, color, out);
        else if (img->type == ImageType::Sliced && img->sprite && img->sprite->texture)
            sliced(*img, e, color, out);
        else if (img->sprite)
            out.push_back(rectQuad(e.rect, spriteUv(*img->sprite.value), color, img->sprite->texture));
        else
            out.push_back(rectQuad(e.rect, {0, 0, 1, 1}, color, nullptr));
    } else if (auto* raw = componentAs<RawImage>(e.graphic)) {
        // z and w are the width and height of the region, not its far corner.
        const Vector4& r = raw->uvRect;
        out.push_back(rectQuad(e.rect, {r.x, r.y, r.z, r.w}, color, raw->texture.value));
    } else if (auto* text = componentAs<Text>(e.graphic)) {
        appendTextQuads(*text, e.rect, e.scale, color, out);
    }
    if (e.clipped)
        for (std::size_t i = first; i < out.size(); ++i)
            out[i].clip = {e.clip.x, e.clip.y, e.clip.width, e.clip.height};
}

} // namespace sh
