#pragma once
// Static batching: the renderers below a batch root (a model instance, or an object marked
// with StaticBatchRoot) whose surfaces are opaque are baked into one mesh per material, in
// the root's space, and drawn with the root's matrix: a piece of furniture of twenty parts
// costs a draw per material, and it still moves as a whole. The shadow map needs no
// materials, so every caster of a group is baked once more into a single shadow-only mesh; a
// part that is only a shadow (a model's stand-in for its finer parts) is baked into that alone.
//
// A member that stops fitting — its part moved against the root, its object was deactivated,
// its renderer disabled or destroyed, its mesh, materials, layer or shadow flags changed —
// leaves its group for good and is drawn on its own; the group is baked again without it
// before the next frame draws, so nothing stale stays on screen.
#include "platform/engine/game_object.h"
#include "platform/media/render.h"
#include "runtime/render/draw_list.h"
#include "runtime/scene/transform_watch.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sh {

class StaticBatches {
public:
    StaticBatches() = default;
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;
    ~StaticBatches();

    // The renderers below `root` become a group at the next refresh (once they are all live).
    void addRoot(GameObject& root);
    // Every group is baked afresh before the next frame: a new renderer needs the vertices the
    // last one may have let go of (Mesh::gpuOnly).
    void bakeAgain();
    // A renderer stopped drawing: it leaves its group.
    void forget(const MeshRenderer& renderer);

    // Forms waiting groups from the live renderers, drops members that changed and bakes the
    // groups that lost some. `isLive` tells a renderer the render system draws.
    template <class IsLive>
    void refresh(IsLive&& isLive) {
        for (Ref<GameObject>& root : pending_)
            if (GameObject* g = root.get()) form(*g, isLive);
        pending_.clear();
        check();
    }
    // Whether a live renderer is drawn by a group rather than by itself.
    bool covers(const MeshRenderer& renderer) const { return !memberOf_.empty() && memberOf_.count(&renderer) != 0; }
    // Goes up whenever a renderer joins or leaves a group: what covers() said stands until then.
    std::uint64_t membershipChanges() const { return membershipChanges_; }
    // One renderable per baked mesh, every group's in turn; kept between frames, and made
    // again only when a group is baked, moves or goes.
    const std::vector<Renderable>& placed() const { return placed_; }

    std::size_t groupCount() const { return groups_.size(); }
    std::size_t memberCount() const { return memberOf_.size(); }

private:
    // Parts and roots are watched: a part whose transform was not touched, under a root that
    // was not, is where it was, and its matrix needs no look.
    struct Member final : TransformWatch {
        const MeshRenderer* renderer = nullptr;
        Transform* transform = nullptr;
        bool moved = false;
        void transformChanged() override { moved = true; }
        const Mesh* mesh = nullptr;
        // The filter the mesh was read from: asked directly each frame, and looked for again
        // only once it has gone (it stays the renderer's first filter until then).
        Ref<MeshFilter> filter;
        std::vector<const Material*> materials;
        Matrix4 world{1};    // the part's world matrix when last checked
        Matrix4 relative{1}; // the part in the root's space
        int layer = 0;
        bool castShadows = true;
        bool shadowOnly = false; // a shadow stand-in: in the caster mesh only
    };
    struct Baked {
        std::shared_ptr<Mesh> mesh;
        std::vector<Asset<Material>> materials; // one
        Bounds bounds;
        int layer = 0;
        bool castShadows = true;
        bool shadowOnly = false;
    };
    struct Group final : TransformWatch {
        Ref<GameObject> root;
        bool rootMoved = false;
        void transformChanged() override { rootMoved = true; }
        Matrix4 rootWorld{1};
        std::vector<std::unique_ptr<Member>> members;
        std::vector<Baked> baked;
        std::vector<Renderable> placed; // the baked meshes where the root stands, kept while it stands
        bool stale = true;
    };

    template <class IsLive>
    void form(GameObject& root, IsLive& isLive) {
        std::vector<MeshRenderer*> found;
        for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>())
            if (isLive(*r) && !memberOf_.count(r) && !left_.count(r) && fits(*r)) found.push_back(r);
        formGroup(root, found);
    }
    static bool fits(const MeshRenderer& renderer);
    void formGroup(GameObject& root, const std::vector<MeshRenderer*>& renderers);
    bool stillFits(Member& m, const Matrix4& toRoot, bool rootMoved) const;
    static void leave(Member& m) { unwatchTransform(*m.transform, m); }
    void check();
    void bake(Group& g);
    void place(Group& g);

    std::vector<Ref<GameObject>> pending_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::unordered_map<const MeshRenderer*, Group*> memberOf_;
    std::uint64_t membershipChanges_ = 0;
    std::vector<Renderable> placed_;
    bool placedStale_ = false;
    // Renderers that left a group: a root formed later does not take them back in.
    std::unordered_set<const MeshRenderer*> left_;
};

} // namespace sh
