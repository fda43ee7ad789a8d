// A scene's recipes made side by side on worker threads: the same assets as one by one, one
// copy of each, and a recipe made from itself fails instead of hanging the load.
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/model.h"
#include "platform/media/texture.h"
#include "runtime/scene/asset_batch.h"
#include "runtime/scene/asset_codec.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace sh {
namespace {

class AssetBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::clearCache(); }
    void TearDown() override {
        setAssetWorkers(0);
        Assets::clearCache();
    }
};

// Recipes of every kind a scene asks for, some twice, some built from others.
const std::vector<AssetRequest>& sceneLikeRequests() {
    static const std::vector<AssetRequest> requests = {
        {Material::assetKind, "gen:gunMetal"},
        {Texture::assetKind, "gen:metal"},
        {Model::assetKind, "gen:pistols"},
        {Sprite::assetKind, "gen:crosshair"},
        {Sprite::assetKind, "gen:star"},
        {Mesh::assetKind, "gen:box?x=1&y=2&z=3"},
        {Mesh::assetKind, "gen:bottle"},
        {Model::assetKind, "gen:plate?chunks=1"},
        {AudioClip::assetKind, "synth:glass_break"},
        {AudioClip::assetKind, "synth:shot_pistol?variant=1"},
        {Material::assetKind, "gen:gunMetal"},
        {AudioClip::assetKind, "synth:glass_break"},
    };
    return requests;
}

// Everything an asset holds, as bytes; kinds that are not kept on disk by their own parts.
std::string contents(std::string_view kind, const std::shared_ptr<void>& asset) {
    if (assetcodec::handles(kind)) return assetcodec::encode(kind, asset.get());
    if (kind == Material::assetKind) {
        auto m = std::static_pointer_cast<Material>(asset);
        return m->name + assetcodec::encode(Texture::assetKind, m->texture.get());
    }
    if (kind == Model::assetKind) {
        std::string out;
        std::function<void(const ModelPart&)> walk = [&](const ModelPart& p) {
            out += p.name + assetcodec::encode(Mesh::assetKind, p.mesh.get());
            for (const auto& m : p.materials) out += m ? m->name : "-";
            for (const auto& c : p.children) walk(c);
        };
        walk(std::static_pointer_cast<Model>(asset)->root);
        return out;
    }
    return {};
}

TEST_F(AssetBatchTest, SideBySideGivesWhatOneByOneGives) {
    const auto& requests = sceneLikeRequests();
    setAssetWorkers(1);
    std::vector<std::string> serial;
    for (const BuiltAsset& b : buildAssets(requests)) {
        ASSERT_TRUE(b.asset) << b.why;
        serial.push_back(contents(requests[serial.size()].kind, b.asset));
    }
    for (int workers : {2, 4, 8}) {
        SCOPED_TRACE(workers);
        Assets::clearCache();
        setAssetWorkers(workers);
        const auto built = buildAssets(requests);
        ASSERT_EQ(built.size(), requests.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(requests[i].recipe);
            ASSERT_TRUE(built[i].asset) << built[i].why;
            EXPECT_EQ(contents(requests[i].kind, built[i].asset), serial[i]);
            // The registry hands the same copy to whoever asks next.
            std::string why;
            EXPECT_EQ(Assets::loadRaw(requests[i].kind, requests[i].recipe, why), built[i].asset);
        }
        // A material made beside its own picture still shows the one shared picture.
        std::string why;
        EXPECT_EQ(std::static_pointer_cast<Material>(built[0].asset)->texture, Assets::load<Texture>("gen:metal", why));
    }
}

// "pair:outer" is made from "pair:inner"; the inner one is held back until the outer one is
// being made too, so both are in the making at once, on two threads.
struct Rendezvous {
    std::mutex mutex;
    std::condition_variable changed;
    bool outerStarted = false;
    int innerBuilds = 0;
};
Rendezvous& rendezvous() {
    static Rendezvous r;
    return r;
}

TEST_F(AssetBatchTest, ARecipeInTheMakingIsWaitedForNotMadeTwice) {
    Assets::registerProvider(Texture::assetKind, "pair",
                             [](const AssetRecipe& r, std::string&) -> std::shared_ptr<void> {
                                 Rendezvous& z = rendezvous();
                                 std::unique_lock lock(z.mutex);
                                 ++z.innerBuilds;
                                 // Bounded, so a broken registry fails the test below rather than hanging it.
                                 z.changed.wait_for(lock, std::chrono::seconds(10), [&] { return z.outerStarted; });
                                 return std::make_shared<Texture>(r.text, 2, 2);
                             });
    Assets::registerProvider(Material::assetKind, "pair",
                             [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
                                 {
                                     Rendezvous& z = rendezvous();
                                     std::lock_guard lock(z.mutex);
                                     z.outerStarted = true;
                                     z.changed.notify_all();
                                 }
                                 auto m = std::make_shared<Material>();
                                 m->name = r.text;
                                 m->texture = Assets::load<Texture>("pair:inner", why);
                                 return m;
                             });
    setAssetWorkers(2);
    const auto built = buildAssets({{Texture::assetKind, "pair:inner"}, {Material::assetKind, "pair:outer"}});
    ASSERT_TRUE(built[0].asset && built[1].asset);
    EXPECT_EQ(std::static_pointer_cast<Material>(built[1].asset)->texture, built[0].asset);
    EXPECT_EQ(rendezvous().innerBuilds, 1);
}

TEST_F(AssetBatchTest, ARecipeMadeFromItselfFailsAndSaysSo) {
    Assets::registerProvider(Texture::assetKind, "loop",
                             [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
                                 return Assets::load<Texture>(r.text, why);
                             });
    for (int workers : {1, 4}) {
        setAssetWorkers(workers);
        const auto built = buildAssets({{Texture::assetKind, "loop:knot"}, {Texture::assetKind, "loop:knot"}});
        for (const BuiltAsset& b : built) {
            EXPECT_FALSE(b.asset);
            EXPECT_EQ(b.why, "\"loop:knot\" is made from itself");
        }
    }
}

TEST_F(AssetBatchTest, FailuresComeBackWithTheirReasonInOrder) {
    setAssetWorkers(4);
    const auto built = buildAssets({{Texture::assetKind, "gen:metal"},
                                    {Texture::assetKind, "gen:nothingLikeThis"},
                                    {AudioClip::assetKind, "synth:glass_break?pitch=9"},
                                    {AudioClip::assetKind, "synth:glass_break"}});
    ASSERT_EQ(built.size(), 4u);
    EXPECT_TRUE(built[0].asset);
    EXPECT_FALSE(built[1].asset);
    EXPECT_EQ(built[1].why, "no texture named \"nothingLikeThis\" (gen:nothingLikeThis)");
    EXPECT_FALSE(built[2].asset);
    EXPECT_EQ(built[2].why, "synth:glass_break: pitch must be a number 0.25..4, found \"9\"");
    EXPECT_TRUE(built[3].asset);
}

} // namespace
} // namespace sh
