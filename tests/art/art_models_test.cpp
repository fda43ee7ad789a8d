// What the game finds on models by name: gun points, character parts; and that items read as
// themselves in silhouette.
#include "art_support.h"

namespace sh::art {
namespace {

using testing::load;

TEST(ArtModels, GunsNameTheirPoints) {
    struct Case {
        const char* gun;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"boltRifle1", {"muzzle", "caseEject"}},
        {"boltRifle2", {"muzzle", "caseEject", "scope"}},
        {"pumpShotgun", {"muzzle", "caseEject", "pump"}},
        {"machineGun", {"muzzle", "caseEject", "belt0", "belt1", "belt2", "belt3", "belt4"}},
        {"rocketLauncher", {"muzzle", "projectile", "rocket"}},
        {"shovel", {"tip"}},
        {"grenade", {"pin", "lever"}},
        {"throwingHand", {"projectile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        auto gun = load<Model>(std::string("gen:") + c.gun);
        ASSERT_NE(gun, nullptr);
        for (const char* name : c.parts) EXPECT_NE(gun->root.find(name), nullptr) << name;
        // Barrels point along +Z from a grip near the origin.
        if (const ModelPart* muzzle = gun->root.find("muzzle")) {
            EXPECT_EQ(muzzle->mesh, nullptr);
            EXPECT_GT(muzzle->position.z, 0.1f);
            EXPECT_LT(std::abs(muzzle->position.x), 0.05f);
        }
    }
    auto machineGun = load<Model>("gen:machineGun");
    for (int i = 0; i < 5; ++i) EXPECT_NE(machineGun->root.find("belt" + std::to_string(i))->mesh, nullptr);
    auto pair = load<Model>("gen:pistols");
    for (const char* hand : {"left", "right"}) {
        const ModelPart* pistol = pair->root.find(hand);
        ASSERT_NE(pistol, nullptr) << hand;
        EXPECT_NE(pistol->find("muzzle"), nullptr);
        EXPECT_NE(pistol->find("caseEject"), nullptr);
    }
    EXPECT_LT(pair->root.find("left")->position.x, 0);
    EXPECT_GT(pair->root.find("right")->position.x, 0);
}

TEST(ArtModels, CharactersHaveAHeadAndLimbsToPose) {
    auto enemy = load<Model>("gen:character?look=enemy"), friendly = load<Model>("gen:character?look=friendly");
    ASSERT_TRUE(enemy && friendly);
    for (auto* model : {enemy.get(), friendly.get()})
        for (const char* name : {"head", "torso", "armL", "armR", "legL", "legR"}) {
            const ModelPart* p = model->root.find(name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_NE(p->mesh, nullptr) << name;
        }
    // The head sits on top, at head height, as a part of its own for head shots.
    const Bounds all = testing::boundsOf(*enemy);
    EXPECT_NEAR(all.max.y, 1.8f, 0.1f);
    const ModelPart& torso = *enemy->root.find("torso");
    EXPECT_GT(torso.position.y + enemy->root.find("head")->position.y, 1.4f);
    // The two looks are told apart by the clothes.
    const Color a = enemy->root.find("torso")->materials[0]->color,
                b = friendly->root.find("torso")->materials[0]->color;
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.5f);
}

// Height over width of the bounds, and where the widest point is, as fractions of the height.
struct Silhouette {
    float aspect, widestAt;
};

Silhouette silhouetteOf(const std::string& recipe) {
    auto mesh = load<Mesh>("gen:" + recipe);
    const Bounds b = mesh->bounds();
    float widest = 0, at = 0;
    for (Vector3 p : mesh->positions) {
        float r = std::hypot(p.x - b.center().x, p.z - b.center().z);
        if (r > widest) widest = r, at = (p.y - b.min.y) / b.size().y;
    }
    return {b.size().y / std::max(b.size().x, b.size().z), at};
}

TEST(ArtModels, ItemsThatCouldBeConfusedDifferInSilhouette) {
    const Silhouette bottle = silhouetteOf("bottle"), vase = silhouetteOf("vase"), small = silhouetteOf("smallVase");
    EXPECT_GT(bottle.aspect, 3.5f);  // tall and slim
    EXPECT_LT(vase.aspect, 2.0f);    // wide belly
    EXPECT_LT(small.aspect, 1.5f);   // squat
    EXPECT_GT(vase.widestAt, 0.25f); // the belly, not the base
    EXPECT_LT(vase.widestAt, 0.6f);
    auto tv = load<Mesh>("gen:television")->bounds().size(), monitor = load<Mesh>("gen:monitor")->bounds().size();
    EXPECT_GT(tv.z / tv.x, 0.6f); // a deep tube set
    EXPECT_LT(monitor.z / monitor.x, 0.4f);
    auto melon = load<Mesh>("gen:melon")->bounds().size(), water = load<Mesh>("gen:watermelon")->bounds().size();
    EXPECT_GT(water.z, melon.z * 1.8f);
    EXPECT_GT(water.z / water.x, 1.3f); // long, not round
}

} // namespace
} // namespace sh::art
