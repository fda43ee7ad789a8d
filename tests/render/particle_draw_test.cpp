// Particles through the render system on the null renderer: every live particle a quad facing
// the camera, each system one draw sorted with the see-through surfaces.
#include "tests/render/render_world.h"

#include "platform/media/particles.h"

#include <functional>
#include <utility>

namespace sh::testing {
namespace {

class ParticleDrawTest : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        eye = camera("Main", {0, 0, 0});
        eye->clearFlags = CameraClearFlags::SolidColor;
        eye->cullingMask = ~(1 << 8);
    }
    // Still particles, placed by hand after one emit: no emission or motion of their own.
    // On a new object, or on `on` when given.
    ParticleSystem* effect(Vector3 at, int count, int layer = 0, GameObject* on = nullptr) {
        GameObject* o = on ? on : GameObject::create("Effect");
        o->setActive(false);
        o->setLayer(layer);
        o->transform().setPosition(at);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 10;
        ps->startSpeed = 0;
        ps->startSize = 0.5f;
        ps->shape = ParticleShape::Point;
        ps->simulationSpace = SimulationSpace::World;
        o->setActive(true);
        ps->emit(count);
        return ps;
    }
    const DrawList& list() const { return render->passes().front().list; }
    const ParticleDraw* drawOf(float depth) const {
        for (const DrawItem& i : list().transparent)
            if (i.particles >= 0 && std::abs(i.depth - depth) < 0.5f) return &list().particleDraws[i.particles];
        return nullptr;
    }
    static Vector3 corner(const DrawList& l, const ParticleDraw& d, std::size_t quad, int c) {
        return l.particleVertices[(d.firstQuad + quad) * 4 + c].position;
    }

    Camera* eye = nullptr;
};

TEST_F(ParticleDrawTest, LiveParticlesAreCameraFacingQuadsSortedWithGlass) {
    effect({0, 0, 10}, 5);
    ParticleSystem* near = effect({0, 0, 4}, 3);
    near->blend = ParticleBlend::Additive;
    effect({0, 0, 10}, 4, 8); // on a layer this camera leaves out
    MeshRenderer* glass = object({0, 0, 7});
    glass->materials[0].value = std::make_shared<Material>();
    glass->materials[0].value->blend = BlendMode::Transparent;
    effect({0, 0, -5}, 2); // behind the camera
    step();

    ASSERT_EQ(list().transparent.size(), 3u);
    EXPECT_NEAR(list().transparent[0].depth, 10, 0.1f);
    EXPECT_NE(list().transparent[1].mesh, nullptr) << "the glass between the two effects";
    EXPECT_NEAR(list().transparent[2].depth, 4, 0.1f);
    const ParticleDraw* far = drawOf(10);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->quadCount, 5u);
    EXPECT_FALSE(far->additive);
    EXPECT_TRUE(drawOf(4)->additive);
    EXPECT_NE(far->texture, nullptr) << "the soft dot where the system names no texture";
    EXPECT_EQ(render->stats().particles, 8);
    EXPECT_EQ(render->stats().drawCalls, 3);

    // A quad faces the camera: its corners all sit at the particle's depth, half a size out.
    const Vector3 a = corner(list(), *far, 0, 0), b = corner(list(), *far, 0, 1), c = corner(list(), *far, 0, 2);
    EXPECT_NEAR(a.z, 10, 1e-4);
    EXPECT_NEAR(c.z, 10, 1e-4);
    EXPECT_NEAR(glm::length(b - a), 0.5f, 1e-4);

    near->clear();
    step();
    EXPECT_EQ(render->stats().particles, 5) << "a system without live particles draws nothing";
}

TEST_F(ParticleDrawTest, AlphaParticlesDrawFarthestFirstAndStretchedOnesLieAlongTheirFlight) {
    ParticleSystem* ps = effect({0, 0, 10}, 0);
    ps->startSpeed = 4;
    ps->shape = ParticleShape::Sphere;
    ps->radius = 2;
    ps->renderMode = ParticleRenderMode::StretchedBillboard;
    ps->lengthScale = 3;
    ps->emit(20);
    step();
    const ParticleDraw& d = list().particleDraws.at(0);
    ASSERT_EQ(d.quadCount, 20u);
    float previous = 1e9f;
    for (std::size_t q = 0; q < d.quadCount; ++q) {
        const Vector3 centre = (corner(list(), d, q, 0) + corner(list(), d, q, 2)) * 0.5f;
        EXPECT_LE(centre.z, previous + 1e-4f) << "quad " << q;
        previous = centre.z;
    }
    // The long side runs along the velocity as the camera sees it, lengthScale times the width.
    const Particle& p = ps->particles()[0];
    bool found = false;
    for (std::size_t q = 0; q < d.quadCount && !found; ++q) {
        const Vector3 centre = (corner(list(), d, q, 0) + corner(list(), d, q, 2)) * 0.5f;
        if (glm::length(centre - p.position) > 1e-4f) continue;
        found = true;
        const Vector3 across = corner(list(), d, q, 1) - corner(list(), d, q, 0);
        const Vector3 along = corner(list(), d, q, 0) - corner(list(), d, q, 3);
        EXPECT_NEAR(glm::length(along) / glm::length(across), 3, 1e-3);
        const Vector3 view = glm::normalize(p.position - eye->transform().position());
        const Vector3 flight = glm::normalize(p.velocity - view * glm::dot(p.velocity, view));
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(along), flight)), 1, 1e-3);
    }
    EXPECT_TRUE(found);
}

// The renderer keeps the systems that are live rather than looking for them: each way a system
// comes and goes has to leave it drawn exactly while it is live and has particles.
TEST_F(ParticleDrawTest, ASystemIsDrawnWhileItIsLiveWhateverTookItAwayOrBroughtItBack) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"left as it was", [](ParticleSystem&) {}, true},
        {"disabled", [](ParticleSystem& p) { p.setEnabled(false); }, false},
        {"disabled and enabled again", [](ParticleSystem& p) { p.setEnabled(false), p.setEnabled(true); }, true},
        {"its object deactivated", [](ParticleSystem& p) { p.gameObject().setActive(false); }, false},
        {"its parent deactivated",
         [](ParticleSystem& p) {
             GameObject* holder = GameObject::create("Holder");
             p.transform().setParent(&holder->transform(), true);
             holder->setActive(false);
         },
         false},
        {"its parent deactivated and activated again",
         [](ParticleSystem& p) {
             GameObject* holder = GameObject::create("Holder");
             p.transform().setParent(&holder->transform(), true);
             holder->setActive(false);
             holder->setActive(true);
         },
         true},
        {"destroyed", [](ParticleSystem& p) { Object::destroy(&p.gameObject()); }, false},
        {"kept across loads", [](ParticleSystem& p) { Object::dontDestroyOnLoad(&p.gameObject()); }, true},
        {"emptied", [](ParticleSystem& p) { p.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = effect({0, 0, 10}, 3);
        step();
        ASSERT_EQ(render->stats().particles, 3);
        c.change(*ps);
        step(2); // a destroyed object goes at the end of its frame
        EXPECT_EQ(render->stats().particles, c.drawn ? 3 : 0);
        for (Scene* scene : SceneManager::loadedScenes())
            for (const auto& root : scene->roots())
                if (root->name() == "Effect" || root->name() == "Holder") Object::destroy(root.get());
        step(2);
        ASSERT_EQ(render->stats().particles, 0);
    }
}

// Two systems at one depth blend in the order a walk of the scene meets them (an object's own
// components before its children), not the order they happened to go live in.
TEST_F(ParticleDrawTest, SystemsAtOneDepthDrawInSceneOrder) {
    struct Case {
        const char* what;
        std::function<std::pair<ParticleSystem*, ParticleSystem*>()> make;
    };
    const Case cases[] = {
        {"two objects side by side",
         [this] {
             ParticleSystem* first = effect({0, 0, 10}, 1);
             return std::pair(first, effect({0, 0, 10}, 2));
         }},
        {"the second on a child of the first",
         [this] {
             // The first sits after other components, so its place on its object is not
             // mistaken for a child's place.
             GameObject* parent = GameObject::create("Effect");
             parent->addComponent<MeshFilter>();
             parent->addComponent<MeshFilter>();
             ParticleSystem* first = effect({0, 0, 10}, 1, 0, parent);
             ParticleSystem* second = effect({0, 0, 10}, 2);
             second->transform().setParent(&parent->transform(), true);
             return std::pair(first, second);
         }},
        {"both on one object",
         [this] {
             ParticleSystem* first = effect({0, 0, 10}, 1);
             auto* second = first->gameObject().addComponent<ParticleSystem>();
             second->apply(*first);
             second->emit(2);
             return std::pair(first, second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [first, second] = c.make();
        // The later one in the scene goes live first.
        first->setEnabled(false);
        second->setEnabled(false);
        second->setEnabled(true);
        first->setEnabled(true);
        step();
        ASSERT_EQ(list().transparent.size(), 2u);
        ASSERT_EQ(list().transparent[0].depth, list().transparent[1].depth);
        EXPECT_EQ(list().particleDraws[list().transparent[0].particles].quadCount, 1u);
        EXPECT_EQ(list().particleDraws[list().transparent[1].particles].quadCount, 2u);
        for (Scene* scene : SceneManager::loadedScenes())
            for (const auto& root : scene->roots())
                if (root->name() == "Effect") Object::destroy(root.get());
        step(2);
    }
}

} // namespace
} // namespace sh::testing
