#include "runtime/render/static_batches.h"

#include "runtime/render/mesh_merge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace sh {
namespace {

const Material* materialAt(const std::vector<const Material*>& list, std::size_t submesh) {
    if (list.empty()) return &defaultMaterial();
    const Material* m = list[std::min(submesh, list.size() - 1)];
    return m ? m : &defaultMaterial();
}

std::vector<const Material*> materialsOf(const MeshRenderer& r) {
    std::vector<const Material*> out;
    out.reserve(r.materials.size());
    for (const auto& m : r.materials) out.push_back(m.get());
    return out;
}

// The batch holds the part's own material, so changes to it show on every baked part.
Asset<Material> sharedMaterial(const MeshRenderer& r, std::size_t submesh) {
    if (!r.materials.empty()) {
        const Asset<Material>& m = r.materials[std::min(submesh, r.materials.size() - 1)];
        if (m) return m;
    }
    return {}; // drawn with the default material, like the part itself
}

// A part posed against its root by a float-accurate product is the same pose within this.
bool samePose(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

} // namespace

void StaticBatches::addRoot(GameObject& root) { pending_.push_back(&root); }

void StaticBatches::forget(const MeshRenderer& renderer) {
    left_.erase(&renderer);
    auto it = memberOf_.find(&renderer);
    if (it == memberOf_.end()) return;
    Group& g = *it->second;
    std::erase_if(g.members, [&](const Member& m) { return m.renderer == &renderer; });
    g.stale = true;
    memberOf_.erase(it);
}

// Skinned meshes deform and see-through surfaces are drawn back to front one by one: neither
// can be baked.
bool StaticBatches::fits(const MeshRenderer& r) {
    if (componentAs<SkinnedMeshRenderer>(&r)) return false;
    const Mesh* mesh = r.drawnMesh();
    if (!mesh) return false;
    const auto materials = materialsOf(r);
    for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
        const Material* m = materialAt(materials, s);
        if (m->blend == BlendMode::Transparent || m->blend == BlendMode::Additive) return false;
    }
    return true;
}

void StaticBatches::formGroup(GameObject& root, const std::vector<const MeshRenderer*>& renderers) {
    // One part draws as one draw already.
    if (renderers.size() < 2) return;
    auto g = std::make_unique<Group>();
    g->root = &root;
    g->rootWorld = root.transform().localToWorld();
    const Matrix4 toRoot = glm::inverse(g->rootWorld);
    for (const MeshRenderer* r : renderers) {
        Member m;
        m.renderer = r;
        m.mesh = r->drawnMesh();
        m.materials = materialsOf(*r);
        m.world = r->transform().localToWorld();
        m.relative = toRoot * m.world;
        m.layer = r->gameObject().layer();
        m.castShadows = r->castShadows;
        g->members.push_back(std::move(m));
        memberOf_[r] = g.get();
    }
    groups_.push_back(std::move(g));
}

bool StaticBatches::stillFits(Member& m, const Group& g, bool rootMoved) const {
    const MeshRenderer& r = *m.renderer;
    if (r.drawnMesh() != m.mesh || r.castShadows != m.castShadows || r.gameObject().layer() != m.layer) return false;
    if (r.materials.size() != m.materials.size()) return false;
    for (std::size_t i = 0; i < m.materials.size(); ++i)
        if (r.materials[i].get() != m.materials[i]) return false;
    const Matrix4& world = r.transform().localToWorld();
    if (!rootMoved) return world == m.world;
    // The whole model moved: only a part that moved against the root has to leave.
    if (!samePose(glm::inverse(g.rootWorld) * world, m.relative)) return false;
    m.world = world;
    return true;
}

void StaticBatches::check() {
    for (auto& g : groups_) {
        GameObject* root = g->root.get();
        if (!root) {
            // The root went without its parts: they stay drawn, on their own.
            for (const Member& m : g->members) memberOf_.erase(m.renderer);
            g->members.clear();
            continue;
        }
        const Matrix4& rootWorld = root->transform().localToWorld();
        const bool rootMoved = rootWorld != g->rootWorld;
        g->rootWorld = rootWorld;
        const auto before = g->members.size();
        std::erase_if(g->members, [&](Member& m) {
            if (stillFits(m, *g, rootMoved)) return false;
            memberOf_.erase(m.renderer);
            left_.insert(m.renderer);
            return true;
        });
        if (g->members.size() != before) g->stale = true;
        if (rootMoved && !g->stale) place(*g);
    }
    std::erase_if(groups_, [](const auto& g) { return g->members.empty(); });
    for (auto& g : groups_)
        if (g->stale) bake(*g), place(*g);
}

void StaticBatches::bake(Group& g) {
    g.stale = false;
    g.baked.clear();
    using Key = std::pair<const Material*, int>;
    std::map<Key, std::size_t> index;
    std::vector<std::vector<std::uint32_t>> triangles;
    for (const Member& m : g.members) {
        for (std::size_t s = 0; s < m.mesh->submeshes.size(); ++s) {
            if (m.mesh->submeshes[s].empty()) continue;
            const Material* material = materialAt(m.materials, s);
            const Key key{material, m.layer};
            auto [it, added] = index.try_emplace(key, g.baked.size());
            if (added) {
                Baked b;
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = g.root->name() + " (static)";
                b.materials.push_back(sharedMaterial(*m.renderer, s));
                b.layer = m.layer;
                b.castShadows = false; // the caster mesh below stands in for it
                g.baked.push_back(std::move(b));
                triangles.emplace_back();
            }
            appendTransformed(*g.baked[it->second].mesh, triangles[it->second], *m.mesh, s, m.relative);
        }
    }
    // The shadow pass draws depth only: one caster mesh per layer holds every part that casts.
    std::map<int, std::size_t> casters;
    for (const Member& m : g.members) {
        if (!m.castShadows) continue;
        for (std::size_t s = 0; s < m.mesh->submeshes.size(); ++s) {
            if (m.mesh->submeshes[s].empty() || !materialAt(m.materials, s)->castShadows) continue;
            auto [it, added] = casters.try_emplace(m.layer, g.baked.size());
            if (added) {
                Baked b;
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = g.root->name() + " (static shadow)";
                b.layer = m.layer;
                b.shadowOnly = true;
                g.baked.push_back(std::move(b));
                triangles.emplace_back();
            }
            appendTransformed(*g.baked[it->second].mesh, triangles[it->second], *m.mesh, s, m.relative);
        }
    }
    for (std::size_t i = 0; i < g.baked.size(); ++i) {
        g.baked[i].mesh->submeshes = {std::move(triangles[i])};
        g.baked[i].bounds = g.baked[i].mesh->bounds();
    }
}

void StaticBatches::place(Group& g) {
    g.placed.clear();
    const float scale = std::max({glm::length(Vector3(g.rootWorld[0])), glm::length(Vector3(g.rootWorld[1])),
                                  glm::length(Vector3(g.rootWorld[2]))});
    for (const Baked& b : g.baked) {
        Renderable& item = g.placed.emplace_back();
        item.mesh = &b.mesh;
        item.materials = &b.materials;
        item.model = g.rootWorld;
        item.center = Vector3(g.rootWorld * Vector4(b.bounds.center(), 1));
        item.radius = glm::length(b.bounds.size()) * 0.5f * scale;
        item.layer = b.layer;
        item.castShadows = b.castShadows;
        item.shadowOnly = b.shadowOnly;
    }
}

void StaticBatches::append(std::vector<Renderable>& scene) const {
    for (const auto& g : groups_) scene.insert(scene.end(), g->placed.begin(), g->placed.end());
}

} // namespace sh
