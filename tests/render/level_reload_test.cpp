// The shipped gameplay scene loaded again over itself, as "next level" and "play again" do: the
// level that went lets go of its baked furniture before the new one is built, and the level
// loaded a second time draws exactly what it drew the first time.
#include "game/progress/prefs_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/scenes.h"
#include "runtime/render/null_renderer.h"
#include "runtime/render/render_system.h"
#include "tests/support/progress_world.h"

#include <memory>
#include <vector>

namespace sh::testing {
namespace {

class LevelReload : public ProgressWorld {
protected:
    // What a frame's main camera drew, in terms a changed bake or a lost group would move.
    struct Drawn {
        std::size_t opaque = 0, casters = 0, bakedVertices = 0, bakedTriangles = 0;
        int drawCalls = 0;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn() const {
        Drawn d;
        const RenderSystem& render = world->module<RenderSystem>();
        for (const CameraPass& pass : render.passes()) {
            d.opaque += pass.list.opaque.size();
            d.casters += pass.list.shadowCasters.size();
            for (const DrawItem& i : pass.list.opaque)
                if ((*i.mesh)->name.ends_with("(static)")) {
                    d.bakedVertices += (*i.mesh)->vertexCount();
                    for (const auto& sub : (*i.mesh)->submeshes) d.bakedTriangles += sub.size() / 3;
                }
        }
        d.drawCalls = render.stats().drawCalls;
        return d;
    }
    std::vector<std::weak_ptr<Mesh>> bakedMeshes() const {
        std::vector<std::weak_ptr<Mesh>> out;
        for (const CameraPass& pass : world->module<RenderSystem>().passes()) {
            for (const DrawItem& i : pass.list.opaque)
                if ((*i.mesh)->name.ends_with("(static)")) out.push_back(*i.mesh);
            for (const DrawItem& i : pass.list.shadowCasters)
                if ((*i.mesh)->name.ends_with("(static shadow)")) out.push_back(*i.mesh);
        }
        return out;
    }
};

TEST_F(LevelReload, TheLevelThatWentHoldsNoBakedMeshAndTheSameLevelDrawsTheSameAgain) {
    world->module<RenderSystem>().useBackend(std::make_unique<NullRenderer>(Vector2{1280, 720}));
    PrefsManager::setCurrentLevel(3); // the flat: furniture baked in many groups
    // The props' places are drawn from the random source: each load starts it alike.
    Random::seed(7);
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(3);
    const Drawn first = drawn();
    ASSERT_GT(first.bakedVertices, 0u) << "the level has baked furniture";
    const std::vector<std::weak_ptr<Mesh>> held = bakedMeshes();

    Random::seed(7);
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    // The new level is built by now, and nothing has been drawn since.
    std::size_t alive = 0;
    for (const auto& m : held) alive += m.expired() ? 0 : 1;
    EXPECT_EQ(alive, 0u) << "of " << held.size() << " baked meshes of the level that went";

    step(3);
    EXPECT_EQ(drawn(), first);
}

} // namespace
} // namespace sh::testing
