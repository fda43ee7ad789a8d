// Quick shaded pictures of every model, to see at a glance that a bottle looks like a bottle:
// a small depth-buffered software rasteriser, orthographic, three views side by side.
#include "app/assets_tool/export_art.h"
#include "app/assets_tool/png_file.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/media/model.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sh {
namespace {

// Side of one square view in pixels; three of them make a picture of 768 by 256.
constexpr int viewSize = 256;

// A vertex with the part transforms already applied, but not yet the view.
struct Corner {
    Vector3 p, n;
    Vector2 uv;
    Color c;
};
// The material is borrowed from the model, which must stay loaded while its triangles are drawn;
// null means none was assigned.
struct Triangle {
    Corner v[3];
    const Material* material;
};

// Broken pieces are drawn pulled apart from their middle, so the cuts show.
bool isPiece(const ModelPart& p) { return p.name.starts_with("chunk") || p.name.starts_with("shard"); }

// Flattens the part tree into one triangle list, carrying the transforms down. explodeFrom is the
// mean position of the part and its siblings, in their parent's space.
void collect(const ModelPart& p, const Matrix4& parent, std::vector<Triangle>& out, Vector3 explodeFrom = Vector3(0)) {
    // Pushes a piece 60% further from the middle: at x = 1 with the middle at 0.5 it moves to 1.3.
    // Its children move with it, as the shift is part of the matrix.
    const Vector3 at = isPiece(p) ? p.position + (p.position - explodeFrom) * 0.6f : p.position;
    const Matrix4 here =
        parent * glm::translate(Matrix4(1), at) * glm::mat4_cast(p.rotation) * glm::scale(Matrix4(1), p.scale);
    if (p.mesh && p.shadow != PartShadow::CastsOnly) {
        const Mesh& m = *p.mesh;
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(here)));
        for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
            const Material* mat = s < p.materials.size() ? p.materials[s].get() : nullptr;
            const auto& sub = m.submeshes[s];
            for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                Triangle t{{}, mat};
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t v = sub[i + k];
                    // An index beyond the positions ends this part, children included, before the
                    // array is read; triangles already collected stay.
                    if (v >= m.positions.size()) return;
                    t.v[k].p = Vector3(here * Vector4(m.positions[v], 1));
                    t.v[k].n = v < m.normals.size() ? glm::normalize(nm * m.normals[v]) : Vector3(0, 1, 0);
                    t.v[k].uv = v < m.uvs.size() ? m.uvs[v] : Vector2(0);
                    t.v[k].c = v < m.colors.size() ? m.colors[v] : Color{};
                }
                out.push_back(t);
            }
        }
    }
    Vector3 middle(0);
    // The mean is taken over all children, pieces or not. Without children the loop does not run,
    // so nothing is divided by zero.
    for (const ModelPart& c : p.children) middle += c.position / float(p.children.size());
    for (const ModelPart& c : p.children) collect(c, here, out, middle);
}

// Gives the material's colour times the nearest texel, without filtering; a missing material
// counts as light grey.
Color sample(const Material* m, Vector2 uv) {
    Color base = m ? m->color : Color{0.7f, 0.7f, 0.7f, 1};
    if (m && m->texture) {
        const Texture& t = *m->texture;
        uv *= m->textureScale;
        // Taking off the floor makes the texture repeat, also for negative values: -0.25 becomes
        // 0.75. The row still needs its clamp below: in a picture 64 high, v = 0 gives row 64,
        // which is held to 63.
        float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
        // v = 0 is the bottom of the picture, the last row.
        Color texel =
            t.pixel(std::min(int(u * t.width()), t.width() - 1), std::min(int((1 - v) * t.height()), t.height() - 1));
        base = {base.r * texel.r, base.g * texel.g, base.b * texel.b, base.a * texel.a};
    }
    return base;
}

// Both arrays hold one entry per pixel, row by row, at y * width + x. A larger depth is nearer to
// the viewer.
struct Canvas {
    int width, height;
    std::vector<Vector3> rgb;
    std::vector<float> depth;
};

// Draws one view into the square that starts at column originX. The colours are not cleared, so
// the background and the views drawn earlier remain.
void drawView(Canvas& canvas, int originX, const std::vector<Triangle>& tris, const glm::mat3& view, Vector3 centre,
              float scale) {
    // Starts at minus infinity so that the first surface at a pixel passes the test. Resetting the
    // whole canvas does no harm to earlier views, whose pixels are finished.
    std::fill(canvas.depth.begin(), canvas.depth.end(), -std::numeric_limits<float>::infinity());
    // Used against normals already turned by the view, so the light stays fixed to the viewer and
    // each view is lit from the same side.
    const Vector3 light = glm::normalize(Vector3(0.4f, 0.7f, 0.6f));
    // Opaque first, then see-through surfaces blended over them without writing depth.
    for (int pass = 0; pass < 2; ++pass)
        for (const Triangle& t : tris) {
            const bool clear =
                t.material && (t.material->blend == BlendMode::Transparent || t.material->blend == BlendMode::Additive);
            // See-through triangles are blended in list order, not sorted by distance.
            if (clear != (pass == 1)) continue;
            Vector3 s[3];
            for (int k = 0; k < 3; ++k) {
                Vector3 v = view * (t.v[k].p - centre);
                // Moves the model's centre to the middle of the square and flips y, as rows count
                // downwards. At scale 100, a point 0.5 right and 0.5 up lands 50 pixels right of
                // the middle, in row 78.
                s[k] = {originX + viewSize / 2 + v.x * scale, viewSize / 2 - v.y * scale, v.z};
            }
            // Twice the signed area. The sign is kept because dividing by it makes the weights
            // positive inside for either winding; edge-on triangles are dropped before that
            // division.
            const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
            if (std::abs(area) < 1e-8f) continue;
            // The box is clipped to this view's square, so a triangle cannot spill into the
            // neighbouring view.
            int x0 = std::max(originX, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            int x1 = std::min(originX + viewSize - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            int y1 = std::min(canvas.height - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Each weight is the share of the area opposite its corner. For corners (0,0),
                    // (4,0) and (0,4) the area is 16, and the centre of pixel (0,0) gets 0.75,
                    // 0.125 and 0.125.
                    float w0 = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
                    float w1 = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Plain interpolation is exact here, because an orthographic view has no
                    // perspective division.
                    const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                    const std::size_t at = std::size_t(y) * canvas.width + x;
                    // At equal depth the surface drawn first stays. See-through surfaces are
                    // tested too, so opaque ones in front hide them.
                    if (z <= canvas.depth[at]) continue;
                    // The tiny offset keeps normalize from dividing by zero when the corner
                    // normals cancel out.
                    Vector3 n = glm::normalize(view * (t.v[0].n * w0 + t.v[1].n * w1 + t.v[2].n * w2) + Vector3(1e-6f));
                    Vector2 uv = t.v[0].uv * w0 + t.v[1].uv * w1 + t.v[2].uv * w2;
                    Color vc{t.v[0].c.r * w0 + t.v[1].c.r * w1 + t.v[2].c.r * w2,
                             t.v[0].c.g * w0 + t.v[1].c.g * w1 + t.v[2].c.g * w2,
                             t.v[0].c.b * w0 + t.v[1].c.b * w1 + t.v[2].c.b * w2, 1};
                    Color m = sample(t.material, uv);
                    // The absolute value lights both sides of a surface alike; the result runs
                    // from 0.35 edge-on to the light up to 1 facing it.
                    float lit = 0.35f + 0.65f * std::abs(glm::dot(n, light));
                    Vector3 c(m.r * vc.r * lit, m.g * vc.g * lit, m.b * vc.b * lit);
                    if (t.material)
                        c += Vector3(t.material->emission.r, t.material->emission.g, t.material->emission.b) * 0.5f;
                    if (clear) {
                        // At least 15% of the surface is blended in, so even a fully transparent
                        // material leaves a trace.
                        float a = std::clamp(m.a, 0.15f, 1.0f);
                        canvas.rgb[at] = canvas.rgb[at] * (1 - a) + c * a;
                    } else {
                        canvas.rgb[at] = c;
                        canvas.depth[at] = z;
                    }
                }
        }
}

} // namespace

int previewModels(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error(dir.string() + ": cannot create the folder: " + ec.message());
        return 1;
    }
    // The front, the +X side turned to the viewer, and a view from above; in the last the turn
    // about Y applies before the tilt about X.
    const glm::mat3 views[] = {glm::mat3(1), glm::mat3(glm::rotate(Matrix4(1), glm::radians(-90.0f), Vector3(0, 1, 0))),
                               glm::mat3(glm::rotate(Matrix4(1), glm::radians(25.0f), Vector3(1, 0, 0)) *
                                         glm::rotate(Matrix4(1), glm::radians(-35.0f), Vector3(0, 1, 0)))};
    int failures = 0;
    for (const std::string& recipe : artModelRecipes()) {
        std::string why;
        auto model = Assets::load<Model>("gen:" + recipe, why);
        if (!model) {
            Log::error(why);
            ++failures;
            continue;
        }
        std::vector<Triangle> tris;
        collect(model->root, Matrix4(1), tris);
        Bounds b;
        // Starts from a real corner, so the default bounds do not count. The box covers the pieces
        // where they are drawn, after being pulled apart.
        if (!tris.empty()) b.min = b.max = tris[0].v[0].p;
        for (const Triangle& t : tris)
            for (const Corner& c : t.v) b.min = glm::min(b.min, c.p), b.max = glm::max(b.max, c.p);
        const Vector3 centre = b.center();
        // One scale for all three views, so they compare; the largest extent fills 90%.
        const float extent = std::max(glm::length(b.size()), 1e-4f);
        const float scale = viewSize * 0.9f / extent;
        Canvas canvas{viewSize * 3, viewSize, {}, {}};
        canvas.rgb.assign(std::size_t(canvas.width) * canvas.height, Vector3(0));
        // This only sets the size; drawView fills in the starting depth.
        canvas.depth.assign(canvas.rgb.size(), 0);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                canvas.rgb[std::size_t(y) * canvas.width + x] = Vector3(0.55f + 0.25f * y / canvas.height);
        for (int v = 0; v < 3; ++v) drawView(canvas, v * viewSize, tris, views[v], centre, scale);
        Texture picture(recipe, canvas.width, canvas.height);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                Vector3 c = canvas.rgb[std::size_t(y) * canvas.width + x];
                picture.setPixel(x, y, {c.r, c.g, c.b, 1});
            }
        std::string name = recipe;
        for (char& c : name)
            if (c == '?' || c == '&' || c == '=') c = '_';
        if (!writePng(dir / (name + ".png"), picture, why)) {
            Log::error(why);
            ++failures;
        }
    }
    Log::info("wrote previews of " + std::to_string(artModelRecipes().size() - failures) + " models to " +
              dir.string());
    return failures ? 1 : 0;
}

} // namespace sh
