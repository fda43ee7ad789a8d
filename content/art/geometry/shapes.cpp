/*
 * Builds basic solids as indexed triangle meshes from a few sizes, a profile or an outline. vertex
 * and tri are the common way in, so the attribute arrays grow in step and the triangles land in
 * submesh 0. box, torus and extrude lay out their own vertices, while cylinder, cone and sphere
 * are just profiles handed to lathe; ellipsoid then stretches a sphere and rod moves a cylinder
 * into place. Indices count from the start of the mesh, so code that adds a block of vertices
 * first notes the current count as its base. No state outlives a call.
 */
#include "content/art/geometry/shapes.h"

#include "content/art/geometry/mesh_ops.h"

#include <algorithm>
#include <cmath>

namespace sh::art {
namespace {

constexpr float pi = 3.14159265358979f;

// Pushes to all four arrays together, because one index addresses position, normal, uv and colour
// alike; pushing to one alone would shift the attributes of later vertices.
void vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(Color{});
}

void tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (m.submeshes.empty()) m.submeshes.emplace_back();
    m.submeshes[0].insert(m.submeshes[0].end(), {a, b, c});
}

Mesh empty() {
    Mesh m;
    m.submeshes.emplace_back();
    return m;
}

// Face grid coordinates from -h to h, with `bevelSteps` steps inside each bevel (one or two):
// the two faces that share an edge round it between them, so two steps make four segments to
// the quarter turn and one step two.
std::vector<float> steps(float h, float bevel, int bevelSteps) {
    // Without a bevel the two outer lines suffice and a face is a single quad.
    if (bevel <= 0) return {-h, h};
    if (bevelSteps < 2) return {-h, -h + bevel, h - bevel, h};
    return {-h, -h + bevel * 0.5f, -h + bevel, h - bevel, h - bevel * 0.5f, h};
}

} // namespace

// Lays a flat grid on each face of the sharp box, then pulls each grid point onto the rounded
// surface. Faces share no vertices, so unbevelled edges stay hard, and bevelled ones meet because
// both faces compute the same points there. With a bevel and two steps a face has 6 x 6 vertices
// and 50 triangles, with one step 4 x 4 and 18.
Mesh box(Vector3 size, float bevel, int bevelSteps) {
    Mesh m = empty();
    // The floor keeps a zero-sized side from collapsing: it comes out 0.2 mm thick.
    const Vector3 h = glm::max(size * 0.5f, Vector3(1e-4f));
    // Staying under the smallest half size keeps the inner box positive and the grid lines in
    // ascending order, so no quad folds over. A side of 0.1 has half size 0.05 and limits the
    // bevel to 0.0475.
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    const Vector3 inner = h - Vector3(bevel);
    // Each face: its normal axis and sign, and the two in-plane axes in an order that winds CCW.
    struct Face {
        int axis, u, v;
        float sign;
    };
    const Face faces[] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    for (const Face& f : faces) {
        auto us = steps(h[f.u], bevel, bevelSteps), vs = steps(h[f.v], bevel, bevelSteps);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (float b : vs)
            for (float a : us) {
                Vector3 p(0);
                p[f.axis] = h[f.axis] * f.sign;
                p[f.u] = a;
                p[f.v] = b;
                // The nearest point of the inner box, which is the box shrunk by the bevel. The
                // rounded surface is the points at distance `bevel` from it: with h = 0.5 and
                // bevel = 0.1, the grid corner (0.5, 0.5, 0.5) has its core at (0.4, 0.4, 0.4) and
                // moves to about 0.458 on each axis.
                Vector3 core = glm::clamp(p, -inner, inner);
                Vector3 n(0);
                n[f.axis] = f.sign;
                Vector3 out = p;
                // With no bevel p equals its core, and normalizing the zero difference would give
                // no valid normal, so the face normal stands.
                if (bevel > 0) {
                    Vector3 d = p - core;
                    n = glm::normalize(d);
                    out = core + n * bevel;
                }
                // UVs read upright from outside on the sides, and in plan on top and bottom.
                Vector2 uv = f.axis == 0   ? Vector2(f.sign > 0 ? -out.z : out.z, out.y)
                             : f.axis == 2 ? Vector2(f.sign > 0 ? out.x : -out.x, out.y)
                                           : Vector2(out.x, f.sign > 0 ? -out.z : out.z);
                vertex(m, out, n, uv);
            }
        const auto nu = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                std::uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
                tri(m, a, b, c);
                tri(m, a, c, d);
            }
    }
    return m;
}

// Sweeps each profile segment into its own strip of quads. Strips don't share vertices, so a
// profile corner can carry two normals and look sharp, or two equal ones and look smooth.
Mesh lathe(const std::vector<ProfilePoint>& profile, int segments, float creaseDegrees) {
    Mesh m = empty();
    if (profile.size() < 2) return m;
    segments = std::max(segments, 3);
    const float crease = std::cos(glm::radians(creaseDegrees));
    // The outward normal of each profile segment in the (radius, y) plane.
    std::vector<Vector2> segNormal;
    std::vector<float> along{0};
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 d(profile[i + 1].radius - profile[i].radius, profile[i + 1].y - profile[i].y);
        float len = glm::length(d);
        segNormal.push_back(len > 0 ? Vector2(d.y, -d.x) / len : Vector2(1, 0));
        along.push_back(along.back() + len);
    }
    auto normalAt = [&](std::size_t seg, std::size_t point) {
        Vector2 n = segNormal[seg];
        std::size_t other = point == seg ? seg - 1 : seg + 1; // the neighbouring segment at that point
        // The first segment has no neighbour below and the last none above. The first test also
        // catches seg - 1 wrapping round at zero.
        if ((point == seg && seg == 0) || other >= segNormal.size()) return n;
        // The cosine falls as the angle grows, so at least `crease` means the bend is gentle
        // enough to smooth. At 35 degrees the limit is about 0.82; a cylinder's rim has a dot
        // product of 0 and stays sharp.
        if (glm::dot(n, segNormal[other]) >= crease) n = glm::normalize(n + segNormal[other]);
        return n;
    };
    for (std::size_t s = 0; s < segNormal.size(); ++s) {
        const ProfilePoint &p0 = profile[s], &p1 = profile[s + 1];
        if (glm::length(Vector2(p1.radius - p0.radius, p1.y - p0.y)) <= 0) continue;
        Vector2 n0 = normalAt(s, s), n1 = normalAt(s, s + 1);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        // One column more than there are segments: the last repeats the first position with u = 1
        // instead of 0, so the texture doesn't run backwards across the seam.
        for (int i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) / segments, a = t * 2 * pi;
            float sx = std::sin(a), cz = std::cos(a);
            vertex(m, {p0.radius * sx, p0.y, p0.radius * cz}, {n0.x * sx, n0.y, n0.x * cz}, {t, along[s]});
            vertex(m, {p1.radius * sx, p1.y, p1.radius * cz}, {n1.x * sx, n1.y, n1.x * cz}, {t, along[s + 1]});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = base + 2 * i, b = a + 2, c = a + 3, d = a + 1;
            // On the axis a whole ring falls on one point, so one triangle of each quad would have
            // no area and is left out. A cylinder of 24 segments thus has 24 + 48 + 24 triangles.
            if (p0.radius > 0) tri(m, a, b, c);
            if (p1.radius > 0) tri(m, a, c, d);
        }
    }
    return m;
}

Mesh cylinder(float radius, float height, int segments) {
    return lathe({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, segments);
}

Mesh cone(float radius, float height, int segments) { return lathe({{0, 0}, {radius, 0}, {0, height}}, segments); }

Mesh sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    rings = std::max(rings, 2);
    for (int i = 0; i <= rings; ++i) {
        float a = pi * i / rings;
        // The poles are set to exactly 0 because the computed sine of pi need not be, and lathe
        // tests the radius against zero to drop empty triangles.
        profile.push_back({i == 0 || i == rings ? 0 : radius * std::sin(a), -radius * std::cos(a)});
    }
    // The wide crease angle keeps coarse spheres smooth: at 3 rings neighbouring segments differ
    // by 60 degrees. At 2 rings they differ by 90, so the equator shows an edge.
    return lathe(profile, segments, 80);
}

Mesh ellipsoid(Vector3 radii, int segments, int rings) {
    Mesh m = sphere(1, segments, rings);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        m.positions[i] *= radii;
        // Normals divide by the radii where positions multiply, which keeps them perpendicular to
        // the stretched surface. Stretched to twice the width in X, a normal leaning equally to X
        // and Y turns towards Y.
        m.normals[i] = glm::normalize(m.normals[i] / radii);
    }
    return m;
}

Mesh rod(Vector3 a, Vector3 b, float radius, int segments) {
    const Vector3 d = b - a;
    const float len = glm::length(d);
    // Coinciding ends give no direction to turn towards, and d / len would divide by zero, so a
    // ball marks the spot.
    if (len <= 0) return sphere(radius, segments, segments / 2 + 1);
    return transformed(cylinder(radius, len, segments), transformOf(a, rotationBetween(Vector3(0, 1, 0), d / len)));
}

Mesh torus(float majorRadius, float minorRadius, int segments, int sides) {
    Mesh m = empty();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // Both loops run one past the end to repeat the first ring and side, giving the texture seams
    // vertices of their own.
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / segments, a = u * 2 * pi;
        Vector3 radial(std::sin(a), 0, std::cos(a));
        for (int j = 0; j <= sides; ++j) {
            float v = static_cast<float>(j) / sides, b = v * 2 * pi;
            Vector3 n = radial * std::cos(b) + Vector3(0, std::sin(b), 0);
            vertex(m, radial * majorRadius + n * minorRadius, n, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            std::uint32_t a = i * row + j, b = a + row, c = b + 1, d = a + 1;
            tri(m, a, b, c);
            tri(m, a, c, d);
        }
    return m;
}

namespace {

// Positive when b turns counter-clockwise from a.
float cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping of a simple CCW polygon; returns index triples.
std::vector<std::uint32_t> triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::uint32_t> out, idx(pts.size());
    for (std::uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::size_t guard = 0;
    // A pass clips one corner or ends the loop. Together with the closing fan, n points give n - 2
    // triangles: a unit square listed counter-clockwise from the origin gives 3, 0, 1 and then 1,
    // 2, 3.
    while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            std::uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // A reflex or straight corner can't be an ear.
            if (cross2(pts[b] - pts[a], pts[c] - pts[b]) <= 0) continue;
            bool inside = false;
            for (std::uint32_t k : idx) {
                if (k == a || k == b || k == c) continue;
                Vector2 p = pts[k];
                if (cross2(pts[b] - pts[a], p - pts[a]) > 0 && cross2(pts[c] - pts[b], p - pts[b]) > 0 &&
                    cross2(pts[a] - pts[c], p - pts[c]) > 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: fan the rest rather than loop forever
    }
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

} // namespace

// Two caps share one triangulation, and each outline edge adds a wall with four vertices of its
// own, so the edges stay hard.
Mesh extrude(const std::vector<Vector2>& outlineIn, float depth) {
    Mesh m = empty();
    if (outlineIn.size() < 3) return m;
    std::vector<Vector2> outline = outlineIn;
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += cross2(outline[i], outline[(i + 1) % outline.size()]);
    // The sum is twice the signed area, negative for a clockwise outline. Both the ear test and
    // the outward wall normals rely on counter-clockwise order.
    if (area < 0) std::reverse(outline.begin(), outline.end());
    const float z = depth * 0.5f;
    const auto caps = triangulate(outline);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (Vector2 p : outline) vertex(m, {p.x, p.y, z * sign}, {0, 0, sign}, p);
        for (std::size_t i = 0; i < caps.size(); i += 3)
            if (side == 0)
                tri(m, base + caps[i], base + caps[i + 1], base + caps[i + 2]);
            else
                tri(m, base + caps[i], base + caps[i + 2], base + caps[i + 1]);
    }
    float run = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vector2 d = b - a;
        float len = glm::length(d);
        // A repeated point makes an edge without length, which has no normal.
        if (len <= 0) continue;
        Vector3 n(d.y / len, -d.x / len, 0);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        vertex(m, {a.x, a.y, -z}, n, {run, -z});
        vertex(m, {b.x, b.y, -z}, n, {run + len, -z});
        vertex(m, {b.x, b.y, z}, n, {run + len, z});
        vertex(m, {a.x, a.y, z}, n, {run, z});
        tri(m, base, base + 1, base + 2);
        tri(m, base, base + 2, base + 3);
        run += len;
    }
    return m;
}

} // namespace sh::art
