// Every art recipe builds clean, repeatable data through the asset registry, and bad recipes
// say exactly what is wrong.
#include "art_support.h"

#include "content/art/geometry/mesh_ops.h"

namespace sh::art {
namespace {

using testing::load;
using testing::meshFault;

// Builds art from text recipes such as gen:bottle?chunks=1 and checks what comes back: sound
// meshes, sizes, winding, pixels, repeatable data and exact error texts. The helper lists each
// model in the catalog, adds the broken forms its breakage flags allow, then some hand-picked
// variants; the names lack the gen: prefix, which the caller adds. Loaded models go through
// checkParts, which walks the part tree. Loading goes through the asset registry, except in the
// repeatability test, which calls the catalog directly because a cached asset would be compared
// with itself.
std::vector<std::string> modelRecipes() {
    std::vector<std::string> out;
    for (const std::string& name : ArtCatalog::names("model")) {
        const ModelRecipe* r = ArtCatalog::model(name);
        out.push_back(name);
        if (r->breakage & Chunks) out.push_back(name + "?chunks=1");
        if (r->breakage & Shards) out.push_back(name + "?fractured=1");
    }
    // The breakage flags do not lead to these variants, so a new one has to be added by hand to be
    // built by the test.
    for (const char* extra : {"ceilingBulb?broken=1", "deskLamp?broken=1", "character?look=friendly",
                              "room?width=4&depth=3&height=2.5&door=left&window=left", "room?door=none&floor=tile"})
        out.push_back(extra);
    return out;
}

// Checks a part and then its children, adding each name to the path so that a failure says where
// in the tree it is. A part without a mesh is allowed and its children are still visited. Where
// there is a mesh, it needs one non-null material per submesh, so three submeshes call for three
// materials.
void checkParts(const ModelPart& p, const std::string& where) {
    if (p.mesh) {
        EXPECT_EQ(meshFault(*p.mesh), "") << where << "/" << p.name;
        EXPECT_GT(p.mesh->triangleCount(), 0u) << where << "/" << p.name;
        EXPECT_EQ(p.materials.size(), p.mesh->submeshes.size()) << where << "/" << p.name;
        for (const auto& m : p.materials) EXPECT_NE(m, nullptr) << where << "/" << p.name;
    }
    for (const ModelPart& c : p.children) checkParts(c, where + "/" + p.name);
}

TEST(ArtRecipes, EveryModelBuildsConsistentDataOfASensibleSize) {
    struct Family {
        std::span<const ModelRecipe> recipes;
        float smallest, largest; // metres, the largest side of the bounds
    };
    // Both limits are inclusive and apply to the longest side alone: a character 0.6 wide and 1.8
    // tall counts as 1.8, inside 1.6..2.0.
    const Family families[] = {{itemModels(), 0.1f, 1.0f},
                               {weaponModels(), 0.08f, 1.3f},
                               {characterModels(), 1.6f, 2.0f},
                               {furnitureModels(), 0.2f, 2.6f},
                               {roomModels(), 2.5f, 30.0f}};
    for (const Family& f : families)
        for (const ModelRecipe& r : f.recipes) {
            SCOPED_TRACE(r.name);
            auto model = load<Model>(std::string("gen:") + r.name);
            ASSERT_NE(model, nullptr);
            checkParts(model->root, r.name);
            Vector3 size = testing::boundsOf(*model).size();
            float side = std::max({size.x, size.y, size.z});
            EXPECT_GE(side, f.smallest);
            EXPECT_LE(side, f.largest);
        }
    // The second pass adds the broken forms and variants, which have no size limits, and also asks
    // for each recipe as a single mesh, a separate asset kind from the model.
    for (const std::string& recipe : modelRecipes()) {
        SCOPED_TRACE(recipe);
        auto model = load<Model>("gen:" + recipe);
        ASSERT_NE(model, nullptr);
        checkParts(model->root, recipe);
        auto mesh = load<Mesh>("gen:" + recipe);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(meshFault(*mesh), "");
    }
}

TEST(ArtRecipes, ClosedItemsAreWoundOutwards) {
    // A flipped winding shows as negative volume (and inside-out rendering).
    for (const ModelRecipe& r : itemModels()) {
        SCOPED_TRACE(r.name);
        auto mesh = load<Mesh>(std::string("gen:") + r.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(signedVolume(*mesh), 0.0f);
    }
    for (const char* shape : {"box?bevel=0.1", "cylinder", "cone", "sphere", "torus"}) {
        SCOPED_TRACE(shape);
        auto mesh = load<Mesh>(std::string("gen:") + shape);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(meshFault(*mesh), "");
        EXPECT_GT(signedVolume(*mesh), 0.0f);
    }
    // The plain box has sides of 1, so its volume pins the scale as well as the sign.
    auto unit = load<Mesh>("gen:box");
    EXPECT_NEAR(signedVolume(*unit), 1.0f, 1e-4f);
}

TEST(ArtRecipes, PicturesMaterialsAndSpritesBuild) {
    for (const std::string& name : ArtCatalog::names("texture")) {
        SCOPED_TRACE(name);
        auto t = load<Texture>("gen:" + name);
        ASSERT_NE(t, nullptr);
        // Four values per pixel, so a 64 by 64 picture holds 16384. Widening the width first keeps
        // the product out of int.
        EXPECT_EQ(t->pixels().size(), std::size_t(t->width()) * t->height() * 4);
    }
    auto small = load<Texture>("gen:wood?size=64");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 64);
    for (const std::string& name : ArtCatalog::names("material")) {
        SCOPED_TRACE(name);
        auto m = load<Material>("gen:" + name);
        ASSERT_NE(m, nullptr);
    }
    EXPECT_EQ(load<Material>("gen:glass")->blend, BlendMode::Transparent);
    EXPECT_GT(load<Material>("gen:screen")->emission.r, 0.2f); // lit from within
    for (const std::string& name : ArtCatalog::names("sprite")) {
        SCOPED_TRACE(name);
        auto s = load<Sprite>("gen:" + name);
        ASSERT_TRUE(s && s->texture);
    }
    auto button = load<Sprite>("gen:button");
    EXPECT_GT(button->border.x, 0);
    // The scope is black at the corner and clear in the middle.
    auto scope = load<Sprite>("gen:scope");
    const Texture& t = *scope->texture;
    EXPECT_GT(t.pixel(2, 2).a, 0.99f);
    EXPECT_LT(t.pixel(t.width() / 2 + 40, t.height() / 2 + 40).a, 0.01f);
    // Filled and empty stars differ in the middle.
    auto filled = load<Sprite>("gen:star"), empty = load<Sprite>("gen:star?filled=0");
    EXPECT_GT(filled->texture->pixel(64, 68).g, empty->texture->pixel(64, 68).g + 0.3f);
}

TEST(ArtRecipes, TheSameRecipeGivesTheSameDataAndSeedsChangeIt) {
    // EXPECT is used because a fatal ASSERT needs a function returning void, and this lambda
    // returns the asset. The casts below are unchecked, so the kind passed here must match the
    // type cast to: "mesh" with Mesh, "texture" with Texture.
    auto build = [](const std::string& kind, const std::string& text) {
        AssetRecipe recipe;
        std::string why;
        EXPECT_TRUE(AssetRecipe::parse(text, recipe, why));
        auto asset = ArtCatalog::build(kind, recipe, why); // past the registry's cache
        EXPECT_NE(asset, nullptr) << why;
        return asset;
    };
    for (const char* recipe : {"gen:bottle?fractured=1", "gen:watermelon?chunks=1", "gen:bookshelf", "gen:plant"}) {
        SCOPED_TRACE(recipe);
        auto a = std::static_pointer_cast<Mesh>(build("mesh", recipe));
        auto b = std::static_pointer_cast<Mesh>(build("mesh", recipe));
        // Positions are compared exactly, with no tolerance, so even a rounding difference between
        // two builds fails.
        EXPECT_EQ(a->positions, b->positions);
        EXPECT_EQ(a->submeshes, b->submeshes);
    }
    auto w1 = std::static_pointer_cast<Texture>(build("texture", "gen:wood"));
    auto w2 = std::static_pointer_cast<Texture>(build("texture", "gen:wood"));
    // If the seed were ignored, this picture would equal the first one.
    auto w3 = std::static_pointer_cast<Texture>(build("texture", "gen:wood?seed=5"));
    EXPECT_EQ(w1->pixels(), w2->pixels());
    EXPECT_NE(w1->pixels(), w3->pixels());
}

TEST(ArtRecipes, BadRecipesSayWhatIsWrong) {
    struct Case {
        const char *kind, *recipe, *why;
    };
    // Messages are compared whole, so adding a parameter to bottle or sofa, or changing a range,
    // means updating its row. Names are looked up per kind: bottle is a model but no sprite. A
    // size of 100 lies between 16 and 1024 yet is refused, because size must be one of the listed
    // values.
    const Case cases[] = {
        {"model", "gen:teapot", "no model named \"teapot\" (gen:teapot)"},
        {"sprite", "gen:bottle", "no sprite named \"bottle\" (gen:bottle)"},
        {"model", "gen:bottle?colour=red",
         "gen:bottle: unknown parameter \"colour\" (known: chunks, fractured, height, pieces, seed)"},
        {"model", "gen:bottle?height=tall", "gen:bottle: height must be a number 0.1..0.6, found \"tall\""},
        {"model", "gen:sofa?chunks=1", "gen:sofa: unknown parameter \"chunks\" (known: seed, width)"},
        {"model", "gen:bottle?chunks=1&fractured=1",
         "gen:bottle: chunks and fractured are two different broken forms; ask for one"},
        {"model", "gen:room?door=roof", "gen:room: door must be one of none, front, back, left, right, found \"roof\""},
        {"model", "gen:character?look=zombie", "gen:character: look must be one of enemy, friendly, found \"zombie\""},
        {"texture", "gen:wood?size=100",
         "gen:wood: size must be one of 16, 32, 64, 128, 256, 512, 1024, found \"100\""},
        {"mesh", "gen:box?x=-1", "gen:box: x must be a number 0.001..1000, found \"-1\""},
        {"model", "gen:vase?pieces=1&chunks=1", "gen:vase: pieces must be a whole number 2..64, found \"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        std::string why;
        // A failed load returns null and puts the reason in why, which starts empty for each row
        // so no earlier message can carry over.
        EXPECT_EQ(Assets::loadRaw(c.kind, c.recipe, why), nullptr);
        EXPECT_EQ(why, c.why);
    }
}

} // namespace
} // namespace sh::art
