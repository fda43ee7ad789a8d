#pragma once
// Shared checks for the generated art tests: loading through the registry, mesh sanity and a
// ray cast against triangles.
#include "content/art/art_catalog.h"
#include "content/art/model_kit.h"
#include "platform/engine/assets.h"
#include "platform/media.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace sh::art::testing {

template <class T>
std::shared_ptr<T> load(const std::string& recipe) {
    std::string why;
    auto asset = Assets::load<T>(recipe, why);
    EXPECT_NE(asset, nullptr) << recipe << ": " << why;
    return asset;
}

// Attribute arrays match, indices are in range, nothing is NaN; returns the first fault.
inline std::string meshFault(const Mesh& m) {
    const std::size_t n = m.positions.size();
    if (!m.normals.empty() && m.normals.size() != n) return "normals do not match positions";
    if (!m.uvs.empty() && m.uvs.size() != n) return "uvs do not match positions";
    if (!m.colors.empty() && m.colors.size() != n) return "colours do not match positions";
    for (const auto& sub : m.submeshes) {
        if (sub.size() % 3) return "a submesh is not whole triangles";
        for (std::uint32_t i : sub)
            if (i >= n) return "index " + std::to_string(i) + " past " + std::to_string(n) + " vertices";
    }
    for (Vector3 p : m.positions)
        if (!std::isfinite(p.x + p.y + p.z)) return "a position is not a number";
    for (Vector3 v : m.normals)
        if (!std::isfinite(v.x + v.y + v.z) || std::abs(glm::length(v) - 1) > 0.01f)
            return "a normal is not unit length";
    for (Vector2 v : m.uvs)
        if (!std::isfinite(v.x + v.y)) return "a uv is not a number";
    return "";
}

// Distance along the ray to the nearest triangle hit, if any (Moller-Trumbore, both sides).
inline std::optional<float> rayHit(const Mesh& m, Vector3 origin, Vector3 dir) {
    std::optional<float> best;
    for (const auto& sub : m.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = m.positions[sub[i]], b = m.positions[sub[i + 1]], c = m.positions[sub[i + 2]];
            Vector3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            Vector3 s = origin - a;
            float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            Vector3 q = glm::cross(s, e1);
            float v = glm::dot(dir, q) / det;
            if (v < 0 || u + v > 1) continue;
            float t = glm::dot(e2, q) / det;
            if (t > 0 && (!best || t < *best)) best = t;
        }
    return best;
}

inline Bounds boundsOf(const Model& m) { return flatten(m.root).mesh.bounds(); }

} // namespace sh::art::testing
