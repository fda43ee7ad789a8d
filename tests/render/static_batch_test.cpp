// Static batching over live components: a model's parts drawn as one mesh per material plus
// one shadow caster mesh, and a part that stops being static drawn on its own — never left
// stale in the baked mesh.
#include "tests/render/render_world.h"

#include "platform/media/model_instance.h"

#include <functional>

namespace sh::testing {
namespace {

class StaticBatchTest : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        Camera* c = camera("Main", {0, 1, -6});
        c->clearFlags = CameraClearFlags::SolidColor;
        auto* sun = light(LightType::Directional, {0, 5, 0});
        sun->shadows = true;
        sun->transform().setEulerAngles({60, 20, 0});
        wood = std::make_shared<Material>();
        metal = std::make_shared<Material>();
    }

    // Four parts, each its own mesh (as a generated model has), over two materials.
    ModelInstance* model() {
        auto m = std::make_shared<Model>();
        m->root.name = "Cabinet";
        for (int i = 0; i < 4; ++i) {
            ModelPart p;
            p.name = "Part" + std::to_string(i);
            p.mesh = std::make_shared<Mesh>(*box);
            p.materials = {i < 3 ? wood : metal};
            p.position = {float(i) * 0.5f, 0, 0};
            m->root.children.push_back(p);
        }
        GameObject* o = GameObject::create("Cabinet");
        o->setActive(false);
        o->transform().setPosition({0, 0, 4});
        auto* instance = o->addComponent<ModelInstance>();
        instance->model.value = m;
        o->setActive(true);
        return instance;
    }
    const DrawList& list() const { return render->passes().front().list; }
    // Surfaces drawing the part's own mesh, not a baked one.
    int drawnAlone(const GameObject& part) const {
        const Mesh* mesh = part.getComponent<MeshFilter>()->sharedMesh();
        int n = 0;
        for (const DrawItem& i : list().opaque) n += i.mesh->get() == mesh;
        return n;
    }
    std::size_t bakedVertices() const {
        std::size_t n = 0;
        for (const DrawItem& i : list().opaque)
            if ((*i.mesh)->name.ends_with("(static)")) n += (*i.mesh)->vertexCount();
        return n;
    }

    std::shared_ptr<Material> wood, metal;
};

TEST_F(StaticBatchTest, AModelDrawsOncePerMaterialAndCastsInOneDraw) {
    ModelInstance* m = model();
    step();
    EXPECT_EQ(list().opaque.size(), 2u) << "wood and metal";
    EXPECT_EQ(list().opaqueBatches.size(), 2u);
    EXPECT_EQ(list().shadowBatches.size(), 1u);
    EXPECT_EQ(bakedVertices(), 4 * box->vertexCount());
    EXPECT_EQ(render->stats().drawCalls, 3);
    // The caster mesh is only ever drawn into the shadow map: where its corners are is enough.
    ASSERT_FALSE(list().shadowCasters.empty());
    const Mesh& caster = **list().shadowCasters.front().mesh;
    EXPECT_TRUE(caster.depthOnly && caster.gpuOnly);
    EXPECT_EQ(caster.vertexCount(), 4 * box->vertexCount());
    EXPECT_TRUE(caster.normals.empty() && caster.uvs.empty() && caster.colors.empty());

    // Moving the whole model keeps it baked: the batch is drawn where the root is now.
    m->transform().setPosition({1, 0, 5});
    step();
    EXPECT_EQ(list().opaque.size(), 2u);
    EXPECT_EQ(list().opaque[0].model, m->transform().localToWorld());
    EXPECT_EQ(render->statics().memberCount(), 4u);
}

// A baked mesh is given the lamps that reach the box its parts fill where the root stands now:
// the row of wooden parts turned along the view is no longer reached by a lamp beside where its
// end was, and is by one beside where it is now.
TEST_F(StaticBatchTest, ATurnedModelGetsTheLampsThatReachItWhereItIsNow) {
    ModelInstance* m = model();
    Light* lamp = light(LightType::Point, {0, 0, 0});
    lamp->range = 0.4f;
    auto woodLit = [&] {
        step();
        const DrawList& l = list();
        EXPECT_EQ(l.lights.size(), 2u);
        for (const DrawItem& i : l.opaque)
            if (i.material == wood.get()) return (i.lights & 0b10) != 0;
        ADD_FAILURE() << "no wood drawn";
        return false;
    };
    // The wooden parts' middle: the first three parts, 1.5 m of them end to end.
    auto woodMiddle = [&] {
        Vector3 sum{0};
        for (int i = 0; i < 3; ++i) sum += m->transform().child(i)->position();
        return sum / 3.0f;
    };
    lamp->transform().setPosition(woodMiddle() + Vector3(1.2f, 0, 0));
    EXPECT_TRUE(woodLit()) << "across the view, the lamp by the row's end";
    m->transform().setEulerAngles({0, 90, 0});
    step();
    lamp->transform().setPosition(woodMiddle() + Vector3(1.2f, 0, 0));
    EXPECT_FALSE(woodLit()) << "turned along the view, the lamp beside its middle";
    const Vector3 along = m->transform().child(2)->position() - woodMiddle();
    lamp->transform().setPosition(woodMiddle() + along * 1.4f + Vector3(0.25f, 0, 0));
    EXPECT_TRUE(woodLit()) << "turned along the view, the lamp by the row's end";
}

TEST_F(StaticBatchTest, APartThatStopsBeingStaticIsDrawnOnItsOwnAndLeavesTheBakedMesh) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> change;
        int drawnAlone; // surfaces with the part's own mesh afterwards
    };
    const Case cases[] = {
        {"moved",
         [](GameObject& p) {
             p.transform().setLocalPosition({0, 1, 0});
         },
         1},
        {"re-parented within the model, keeping its local place",
         [](GameObject& p) {
             GameObject* shelf = GameObject::create("Shelf");
             shelf->transform().setParent(p.transform().parent(), false);
             shelf->transform().setLocalPosition({0, 1, 0});
             p.transform().setParent(&shelf->transform(), false);
         },
         1},
        {"deactivated", [](GameObject& p) { p.setActive(false); }, 0},
        {"renderer disabled", [](GameObject& p) { p.getComponent<MeshRenderer>()->setEnabled(false); }, 0},
        {"destroyed", [](GameObject& p) { GameObject::destroy(&p); }, 0},
        {"material swapped", [this](GameObject& p) { p.getComponent<MeshRenderer>()->materials[0].value = metal; }, 1},
        {"mesh swapped", [this](GameObject& p) { p.getComponent<MeshFilter>()->setMesh(std::make_shared<Mesh>(*box)); },
         1},
        {"mesh filter replaced",
         [this](GameObject& p) {
             Object::destroy(p.getComponent<MeshFilter>());
             p.addComponent<MeshFilter>()->setMesh(std::make_shared<Mesh>(*box));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelInstance* m = model();
        step();
        ASSERT_EQ(bakedVertices(), 4 * box->vertexCount());
        GameObject& part = m->transform().find("Part1")->gameObject();
        const Mesh* own = part.getComponent<MeshFilter>()->sharedMesh();
        c.change(part);
        step(2); // a destroyed object goes at the end of its frame
        EXPECT_EQ(bakedVertices(), 3 * box->vertexCount()) << "the other three parts stay baked";
        if (c.drawnAlone) {
            EXPECT_EQ(drawnAlone(part), c.drawnAlone);
        }
        for (const DrawItem& i : list().opaque) {
            if (!c.drawnAlone) {
                EXPECT_NE(i.mesh->get(), own);
            }
        }
        GameObject::destroy(&m->gameObject());
        step(2);
        EXPECT_TRUE(list().opaque.empty());
    }
}

// A level's furniture goes all at once when the next level is loaded, and the next level is
// built in the same frame before anything is drawn: the baked meshes must go with their parts,
// not at the next draw, or both levels' meshes are held at once.
TEST_F(StaticBatchTest, AModelTakenAwayLetsGoOfItsBakedMeshesBeforeTheNextDraw) {
    ModelInstance* m = model();
    step();
    std::vector<std::weak_ptr<Mesh>> baked;
    for (const DrawItem& i : list().opaque) baked.push_back(*i.mesh);
    for (const DrawItem& i : list().shadowCasters) baked.push_back(*i.mesh);
    ASSERT_EQ(baked.size(), 3u) << "wood, metal and the caster mesh";
    world->destroyNow(m->gameObject());
    for (const auto& b : baked) EXPECT_TRUE(b.expired());
    step();
    EXPECT_TRUE(list().opaque.empty());
    EXPECT_TRUE(list().shadowCasters.empty());

    // The same model brought back is baked and drawn as the first one was.
    model();
    step();
    EXPECT_EQ(list().opaque.size(), 2u);
    EXPECT_EQ(bakedVertices(), 4 * box->vertexCount());
    EXPECT_EQ(list().shadowBatches.size(), 1u);
}

// The GPU renderer lets go of a baked mesh's vertices once it holds them; a renderer that
// comes later has never seen them, so the groups are baked again for it.
TEST_F(StaticBatchTest, ANewRendererGetsBakedMeshesWithTheirVertices) {
    model();
    step();
    ASSERT_EQ(bakedVertices(), 4 * box->vertexCount());
    for (const DrawItem& i : list().opaque) {
        Mesh& baked = **i.mesh;
        EXPECT_TRUE(baked.gpuOnly) << baked.name;
        baked.positions.clear(), baked.normals.clear(), baked.uvs.clear(), baked.colors.clear();
    }
    render->useBackend(std::make_unique<NullRenderer>(Vector2{800, 400}));
    step();
    EXPECT_EQ(bakedVertices(), 4 * box->vertexCount());
    for (const DrawItem& i : list().opaque) EXPECT_EQ((*i.mesh)->normals.size(), (*i.mesh)->vertexCount());
}

// A model whose detailed part leaves its shadow to a plainer stand-in: the stand-in is in the
// shadow map and nowhere else, the detailed part everywhere else, baked or drawn on its own.
TEST_F(StaticBatchTest, AShadowStandInOnlyCastsAndWhatItStandsForOnlyShows) {
    struct Case {
        const char* what;
        const char* moved; // the part moved against the model, so it draws on its own; or none
    };
    const Case cases[] = {{"baked", nullptr}, {"stand-in on its own", "Shadow"}, {"detail on its own", "Detail"}};
    auto standIn = std::make_shared<Mesh>(*box);
    standIn->submeshes = {{0, 2, 1, 0, 1, 2}}; // two triangles to the box's one, so it is told apart
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = std::make_shared<Model>();
        m->root.name = "Bookcase";
        const auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, PartShadow shadow) {
            ModelPart& p = m->root.children.emplace_back();
            p.name = name;
            p.mesh = std::move(mesh);
            p.materials = {wood};
            p.shadow = shadow;
        };
        add("Detail", std::make_shared<Mesh>(*box), PartShadow::DoesNotCast);
        add("Shadow", standIn, PartShadow::CastsOnly);
        add("Carcass", std::make_shared<Mesh>(*box), PartShadow::Casts);
        GameObject* o = GameObject::create("Bookcase");
        o->setActive(false);
        o->transform().setPosition({0, 0, 4});
        o->addComponent<ModelInstance>()->model.value = m;
        o->setActive(true);
        step();
        if (c.moved) o->transform().find(c.moved)->setLocalPosition({0, 0.001f, 0});
        step(2);
        const auto triangles = [](const std::vector<DrawItem>& items) {
            std::size_t n = 0;
            for (const DrawItem& i : items) n += (*i.mesh)->submeshes[i.submesh].size() / 3;
            return n;
        };
        EXPECT_EQ(triangles(list().opaque), 2 * box->triangleCount()) << "the detail and the carcass are seen";
        EXPECT_EQ(triangles(list().shadowCasters), box->triangleCount() + 2) << "the carcass and the stand-in cast";
        EXPECT_EQ(render->statics().memberCount(), c.moved ? 2u : 3u);
        GameObject::destroy(o);
        step(2);
    }
    // One seen part and its stand-in are not baked: two such models share their draws.
    for (float x : {-1.0f, 1.0f}) {
        auto m = std::make_shared<Model>();
        for (auto [mesh, shadow] : {std::pair{box, PartShadow::DoesNotCast}, std::pair{standIn, PartShadow::CastsOnly}}) {
            ModelPart& p = m->root.children.emplace_back();
            p.mesh = mesh;
            p.materials = {wood};
            p.shadow = shadow;
        }
        GameObject* o = GameObject::create("Pallets");
        o->setActive(false);
        o->transform().setPosition({x, 0, 4});
        o->addComponent<ModelInstance>()->model.value = m;
        o->setActive(true);
    }
    step();
    EXPECT_EQ(render->statics().memberCount(), 0u);
    ASSERT_EQ(list().opaque.size(), 2u);
    EXPECT_EQ(list().opaqueBatches.size(), 1u) << "both seen parts in one draw";
    EXPECT_EQ(list().opaque[0].mesh->get(), box.get());
    ASSERT_EQ(list().shadowCasters.size(), 2u);
    for (const DrawItem& i : list().shadowCasters) EXPECT_EQ(i.mesh->get(), standIn.get());
}

TEST_F(StaticBatchTest, SeeThroughAndLonePartsAreNotBaked) {
    auto glass = std::make_shared<Material>();
    glass->blend = BlendMode::Transparent;
    GameObject* shelf = GameObject::create("Shelf");
    shelf->transform().setPosition({0, 0, 4});
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::create("Pane", shelf);
        o->addComponent<MeshFilter>()->setMesh(std::make_shared<Mesh>(*box));
        o->addComponent<MeshRenderer>()->materials = {{{}, i == 0 ? wood : glass}};
    }
    render->addStaticRoot(*shelf);
    step();
    EXPECT_EQ(render->statics().memberCount(), 0u) << "one opaque part is a draw already";
    EXPECT_EQ(list().opaque.size(), 1u);
    EXPECT_EQ(list().transparent.size(), 2u);
}

} // namespace
} // namespace sh::testing
