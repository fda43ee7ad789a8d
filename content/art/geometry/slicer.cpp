/*
 * Cuts triangle meshes by planes and closes the openings. split sorts triangles by side, sends the
 * crossing ones through clip, and hands the results to one Builder per side. A Builder collects
 * the cut edges while polygons arrive, so cap must come after the last of them. slice repeats
 * split on the largest piece until there are enough or its attempts run out.
 */
#include "content/art/geometry/slicer.h"

#include "content/art/geometry/seeded.h"

#include <algorithm>
#include <cmath>

namespace sh::art {
namespace {

// A vertex with its attributes held by value, so clipping can make new ones freely. `onCut` marks
// those that lerp created on the plane.
struct Corner {
    Vector3 p, n;
    Vector2 uv;
    Color c;
    bool onCut = false;
};

Corner lerp(const Corner& a, const Corner& b, float t) {
    Corner r;
    r.p = a.p + (b.p - a.p) * t;
    Vector3 n = a.n + (b.n - a.n) * t;
    // Blending two unit normals shortens the result, and opposite ones can cancel out entirely;
    // then the first is kept.
    r.n = glm::length(n) > 0 ? glm::normalize(n) : a.n;
    r.uv = a.uv + (b.uv - a.uv) * t;
    r.c = {a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
           a.c.a + (b.c.a - a.c.a) * t};
    r.onCut = true;
    return r;
}

// Gathers one side of a cut. Each polygon adds its own vertices, so corners shared in the source
// mesh become separate here.
struct Builder {
    Mesh mesh;
    std::vector<std::pair<Vector3, Vector3>> cut; // edges along the cut, in this side's winding

    std::uint32_t add(const Corner& v) {
        mesh.positions.push_back(v.p);
        mesh.normals.push_back(v.n);
        mesh.uvs.push_back(v.uv);
        mesh.colors.push_back(v.c);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
    // Keeps the polygon of a clipped triangle: fan-triangulated, its cut edge remembered.
    void polygon(const std::vector<Corner>& poly, std::size_t slot) {
        if (poly.size() < 3) return;
        std::vector<std::uint32_t> ids;
        for (const Corner& v : poly) ids.push_back(add(v));
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            mesh.submeshes[slot].insert(mesh.submeshes[slot].end(), {ids[0], ids[i], ids[i + 1]});
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Corner &a = poly[i], &b = poly[(i + 1) % poly.size()];
            // An edge lies on the cut when both its ends were made by lerp. Near-zero edges, as
            // when the plane passes through a corner, would add slivers to the cap.
            if (a.onCut && b.onCut && glm::distance(a.p, b.p) > 1e-7f) cut.emplace_back(a.p, b.p);
        }
    }
    // Closes the cut with a fan about its centre; the cap faces `outward`.
    void cap(Vector3 outward, std::size_t slot) {
        if (cut.empty()) return;
        Vector3 centre(0);
        for (auto& [a, b] : cut) centre += a + b;
        // The mean of the edge ends, not the centre of the area: many short edges on one side pull
        // it that way.
        centre /= static_cast<float>(cut.size() * 2);
        // Texture coordinates on the cut face, in metres along two axes of the plane.
        Vector3 t = std::abs(outward.y) < 0.9f ? glm::normalize(glm::cross(Vector3(0, 1, 0), outward))
                                               : glm::normalize(glm::cross(Vector3(1, 0, 0), outward));
        // With `outward` of unit length, t and s are perpendicular unit vectors in the plane. The
        // axis crossed above switches when `outward` is nearly vertical, since crossing it with Y
        // would then give almost nothing to normalize.
        Vector3 s = glm::cross(outward, t);
        auto corner = [&](Vector3 p) {
            Corner c;
            c.p = p;
            c.n = outward;
            c.uv = {glm::dot(p, t), glm::dot(p, s)};
            return add(c);
        };
        const std::uint32_t mid = corner(centre);
        for (auto& [a, b] : cut) {
            // The neighbouring surface ran a -> b, so the cap runs b -> a.
            mesh.submeshes[slot].insert(mesh.submeshes[slot].end(), {corner(b), corner(a), mid});
        }
    }
};

// Walks the three edges, keeping corners on the side chosen by `sign` and adding a point where an
// edge changes side. Distances 3, -1, -1 give the front a triangle and the back a quad, with the
// first crossing at t = 3 / 4. The sign cancels in t, so both sides get the same points.
std::vector<Corner> clip(const Corner (&tri)[3], const float (&d)[3], float sign) {
    std::vector<Corner> out;
    for (int i = 0; i < 3; ++i) {
        const Corner &a = tri[i], &b = tri[(i + 1) % 3];
        float da = d[i] * sign, db = d[(i + 1) % 3] * sign;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
    }
    return out;
}

} // namespace

void split(const Mesh& mesh, const Plane& plane, std::size_t capSlot, Mesh& front, Mesh& back) {
    Builder sides[2];
    // Both results get the same number of submeshes, including the cap's slot even if the source
    // lacks it, so slot numbers keep their meaning and cap can index its slot.
    const std::size_t slots = std::max(mesh.submeshes.size(), capSlot + 1);
    for (Builder& b : sides) {
        b.mesh.name = mesh.name;
        b.mesh.submeshes.resize(slots);
    }
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const auto& sub = mesh.submeshes[s];
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Corner tri[3];
            float d[3];
            int positive = 0;
            for (int k = 0; k < 3; ++k) {
                std::uint32_t v = sub[i + k];
                tri[k].p = mesh.positions[v];
                tri[k].n = v < mesh.normals.size() ? mesh.normals[v] : Vector3(0, 1, 0);
                tri[k].uv = v < mesh.uvs.size() ? mesh.uvs[v] : Vector2(0);
                tri[k].c = v < mesh.colors.size() ? mesh.colors[v] : Color{};
                d[k] = glm::dot(plane.normal, tri[k].p) - plane.offset;
                // Nudged off the plane so a corner on it never leaves a gap in the cut.
                if (d[k] == 0) d[k] = 1e-9f;
                // Since exact zeros were nudged to the positive side, a triangle lying in the
                // plane goes whole to the front.
                positive += d[k] >= 0;
            }
            if (positive == 3) {
                sides[0].polygon({tri[0], tri[1], tri[2]}, s);
            } else if (positive == 0) {
                sides[1].polygon({tri[0], tri[1], tri[2]}, s);
            } else {
                sides[0].polygon(clip(tri, d, 1), s);
                sides[1].polygon(clip(tri, d, -1), s);
            }
        }
    }
    // The front piece lies on the side the normal points to, so its cut face looks the other way.
    sides[0].cap(-plane.normal, capSlot);
    sides[1].cap(plane.normal, capSlot);
    // The results are built aside and moved out last, when `mesh` is no longer read.
    front = std::move(sides[0].mesh);
    back = std::move(sides[1].mesh);
}

std::vector<Mesh> slice(const Mesh& mesh, int pieces, std::uint32_t seed, std::size_t capSlot) {
    std::vector<Mesh> out{mesh};
    Seeded random(seed);
    pieces = std::clamp(pieces, 1, 256);
    int attempts = 0;
    // Rejected cuts use up attempts too, so the result can hold fewer than `pieces` meshes.
    while (static_cast<int>(out.size()) < pieces && attempts++ < pieces * 8) {
        auto volumeOf = [](const Mesh& m) {
            Vector3 s = m.bounds().size();
            // Ranks by the volume of the bounding box. The tiny extra term orders flat pieces,
            // whose volume is 0: a 2 x 1 sheet scores 3e-9 and a 1 x 1 sheet 2e-9.
            return s.x * s.y * s.z + 1e-9f * (s.x + s.y + s.z);
        };
        auto biggest = std::max_element(out.begin(), out.end(),
                                        [&](const Mesh& a, const Mesh& b) { return volumeOf(a) < volumeOf(b); });
        const Bounds b = biggest->bounds();
        const Vector3 size = b.size();
        const int longest = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        Vector3 normal(random.range(-1, 1), random.range(-1, 1), random.range(-1, 1));
        // The push of 1.6 outweighs the random part, at most 1, so this component is at least
        // about 0.6 in size. The normal thus can't be zero and leans along the longest side, which
        // puts the cut across it.
        normal[longest] += random.value() < 0.5f ? -1.6f : 1.6f;
        normal = glm::normalize(normal);
        // The plane passes within 15 % of the size from the centre on each axis: up to 0.3 either
        // way for a side of 2.
        Vector3 through = b.center() + (Vector3(random.value(), random.value(), random.value()) - 0.5f) * size * 0.3f;
        Mesh front, back;
        split(*biggest, {normal, glm::dot(normal, through)}, capSlot, front, back);
        // A closed solid needs at least four triangles, so a smaller part means a poor cut. The
        // piece is still whole, and the next attempt draws a new plane.
        if (front.triangleCount() < 4 || back.triangleCount() < 4) continue;
        *biggest = std::move(front);
        // Comes after the front half is stored, because growing the vector can invalidate
        // `biggest`.
        out.push_back(std::move(back));
    }
    return out;
}

} // namespace sh::art
