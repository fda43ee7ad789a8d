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

StaticBatches::~StaticBatches() {
    for (auto& g : groups_) {
        for (auto& m : g->members) leave(*m);
        if (GameObject* root = g->root.get()) unwatchTransform(root->transform(), *g);
    }
}

void StaticBatches::addRoot(GameObject& root) { pending_.push_back(&root); }

void StaticBatches::bakeAgain() {
    for (auto& g : groups_) g->stale = true;
}

void StaticBatches::forget(const MeshRenderer& renderer) {
    left_.erase(&renderer);
    auto it = memberOf_.find(&renderer);
    if (it == memberOf_.end()) return;
    Group& g = *it->second;
    std::erase_if(g.members, [&](const auto& m) {
        if (m->renderer != &renderer) return false;
        leave(*m);
        return true;
    });
    g.stale = true;
    memberOf_.erase(it);
    ++membershipChanges_;
    if (g.members.empty()) {
        // The whole group went, as a level's furniture does when the next level loads. That
        // level is built before the next draw would drop the group, so its meshes go now
        // rather than be held beside the new level's. Nothing is drawn from them before the
        // next refresh gathers the placed list again.
        g.baked.clear();
        g.placed.clear();
        placed_.clear();
        placedStale_ = true;
    }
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

void StaticBatches::formGroup(GameObject& root, const std::vector<MeshRenderer*>& renderers) {
    // One part draws as one draw already, and with others of its mesh in one instanced draw;
    // a shadow stand-in beside it changes neither.
    const auto seen = std::count_if(renderers.begin(), renderers.end(), [](const MeshRenderer* r) { return !r->shadowOnly; });
    if (seen < 2) return;
    auto g = std::make_unique<Group>();
    g->root = &root;
    watchTransform(root.transform(), *g);
    g->rootWorld = root.transform().localToWorld();
    const Matrix4 toRoot = glm::inverse(g->rootWorld);
    for (MeshRenderer* r : renderers) {
        auto m = std::make_unique<Member>();
        m->renderer = r;
        m->transform = &r->transform();
        watchTransform(*m->transform, *m);
        m->mesh = r->drawnMesh();
        m->filter = r->getComponent<MeshFilter>();
        m->materials = materialsOf(*r);
        m->world = r->transform().localToWorld();
        m->relative = toRoot * m->world;
        m->layer = r->gameObject().layer();
        m->castShadows = r->castShadows;
        m->shadowOnly = r->shadowOnly;
        g->members.push_back(std::move(m));
        memberOf_[r] = g.get();
    }
    ++membershipChanges_;
    groups_.push_back(std::move(g));
}

bool StaticBatches::stillFits(Member& m, const Matrix4& toRoot, bool rootMoved) const {
    const MeshRenderer& r = *m.renderer;
    MeshFilter* filter = m.filter.get();
    if (!filter) m.filter = filter = r.getComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (mesh != m.mesh || r.castShadows != m.castShadows || r.shadowOnly != m.shadowOnly ||
        r.gameObject().layer() != m.layer)
        return false;
    if (r.materials.size() != m.materials.size()) return false;
    for (std::size_t i = 0; i < m.materials.size(); ++i)
        if (r.materials[i].get() != m.materials[i]) return false;
    if (!m.moved && !rootMoved) return true;
    // Cleared before the read: the read leaves the matrix fresh, so the next move is heard.
    m.moved = false;
    const Matrix4& world = m.transform->localToWorld();
    if (!rootMoved) return world == m.world;
    // The whole model moved: only a part that moved against the root has to leave.
    if (!samePose(toRoot * world, m.relative)) return false;
    m.world = world;
    return true;
}

void StaticBatches::check() {
    for (auto& g : groups_) {
        GameObject* root = g->root.get();
        if (!root) {
            // The root went without its parts: they stay drawn, on their own.
            for (const auto& m : g->members) memberOf_.erase(m->renderer), leave(*m);
            if (!g->members.empty()) ++membershipChanges_;
            g->members.clear();
            continue;
        }
        bool rootMoved = false;
        if (g->rootMoved) {
            g->rootMoved = false;
            const Matrix4& rootWorld = root->transform().localToWorld();
            rootMoved = rootWorld != g->rootWorld;
            g->rootWorld = rootWorld;
        }
        const Matrix4 toRoot = rootMoved ? glm::inverse(g->rootWorld) : Matrix4(1);
        const auto before = g->members.size();
        std::erase_if(g->members, [&](const auto& m) {
            if (stillFits(*m, toRoot, rootMoved)) return false;
            memberOf_.erase(m->renderer);
            ++membershipChanges_;
            left_.insert(m->renderer);
            leave(*m);
            return true;
        });
        if (g->members.size() != before) g->stale = true;
        if (rootMoved && !g->stale) place(*g);
    }
    std::erase_if(groups_, [this](const auto& g) {
        if (!g->members.empty()) return false;
        if (GameObject* root = g->root.get()) unwatchTransform(root->transform(), *g);
        placedStale_ = true;
        return true;
    });
    for (auto& g : groups_)
        if (g->stale) bake(*g), place(*g);
    if (!placedStale_) return;
    placedStale_ = false;
    placed_.clear();
    for (const auto& g : groups_) placed_.insert(placed_.end(), g->placed.begin(), g->placed.end());
}

void StaticBatches::bake(Group& g) {
    g.stale = false;
    g.baked.clear();
    using Key = std::pair<const Material*, int>;
    std::map<Key, std::size_t> index;
    std::vector<std::vector<std::uint32_t>> triangles;
    for (const auto& part : g.members) {
        const Member& m = *part;
        if (m.shadowOnly) continue;
        for (std::size_t s = 0; s < m.mesh->submeshes.size(); ++s) {
            if (m.mesh->submeshes[s].empty()) continue;
            const Material* material = materialAt(m.materials, s);
            const Key key{material, m.layer};
            auto [it, added] = index.try_emplace(key, g.baked.size());
            if (added) {
                Baked b;
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = g.root->name() + " (static)";
                b.mesh->gpuOnly = true;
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
    for (const auto& part : g.members) {
        const Member& m = *part;
        if (!m.castShadows) continue;
        for (std::size_t s = 0; s < m.mesh->submeshes.size(); ++s) {
            if (m.mesh->submeshes[s].empty() || !materialAt(m.materials, s)->castShadows) continue;
            auto [it, added] = casters.try_emplace(m.layer, g.baked.size());
            if (added) {
                Baked b;
                b.mesh = std::make_shared<Mesh>();
                b.mesh->name = g.root->name() + " (static shadow)";
                b.mesh->gpuOnly = true;
                b.layer = m.layer;
                b.shadowOnly = true;
                b.mesh->depthOnly = true;
                g.baked.push_back(std::move(b));
                triangles.emplace_back();
            }
            appendTransformed(*g.baked[it->second].mesh, triangles[it->second], *m.mesh, s, m.relative,
                              BakedCorners::Positions);
        }
    }
    for (std::size_t i = 0; i < g.baked.size(); ++i) {
        Mesh& mesh = *g.baked[i].mesh;
        mesh.submeshes = {std::move(triangles[i])};
        // Kept while the group stands: no room for growth it will never use.
        mesh.positions.shrink_to_fit();
        mesh.normals.shrink_to_fit();
        mesh.uvs.shrink_to_fit();
        mesh.colors.shrink_to_fit();
        mesh.submeshes.front().shrink_to_fit();
        g.baked[i].bounds = mesh.bounds();
    }
}

void StaticBatches::place(Group& g) {
    placedStale_ = true;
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
        item.extent = worldExtent(g.rootWorld, b.bounds.size() * 0.5f);
        item.layer = b.layer;
        item.castShadows = b.castShadows;
        item.shadowOnly = b.shadowOnly;
        submeshFacts(*b.mesh, item.submeshCount, item.filledSubmeshes);
    }
}

} // namespace sh
