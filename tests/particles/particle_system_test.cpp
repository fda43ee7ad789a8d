// Particle systems in a running world: emission, lifetimes, stopping, the cap, determinism,
// forces and fades, and the space particles live in.
#include "platform/media/particles.h"
#include "platform/media/render.h"
#include "platform/settings.h"
#include "runtime/scene/scene_build.h"
#include "runtime/settings/settings_store.h"
#include "tests/support/test_world.h"

#include <cmath>

namespace sh::testing {
namespace {

// Drives particle systems in a stepped world and checks them by count and by the state of single
// particles. Most tests begin with the quiet settings from manual(), turn on just the feature
// under test, and pass them to system(), which returns a component already awake. Counts are exact
// where lifetimes outlast the steps taken, so a change in lifetime or step length can alter the
// expected numbers. The last tests go through scene files and the player's settings instead of
// setting fields directly.
class ParticleWorld : public TestWorld {
protected:
    // A system with `settings`, woken only once they are in place.
    ParticleSystem* system(const ParticleSettings& settings, Vector3 at = {0, 0, 0}) {
        GameObject* o = GameObject::create("Effect");
        o->setActive(false);
        o->transform().setPosition(at);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->apply(settings);
        o->setActive(true);
        return ps;
    }
    // Quiet until told: no emission of its own, particles living one second.
    static ParticleSettings manual() {
        ParticleSettings s;
        // A test that wants a flow or bursts from the start has to set playOnAwake again;
        // otherwise particles come only from emit() or after play().
        s.playOnAwake = false;
        s.rateOverTime = 0;
        s.startLifetime = 1;
        s.startSpeed = 1;
        return s;
    }
};

TEST_F(ParticleWorld, EmittedParticlesLiveTheirLifetime) {
    ParticleSystem* ps = system(manual());
    ps->emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_EQ(ps->particles().size(), 7u);
    // The lifetime is 1 s, so all seven are alive at 0.9 s and gone at 1.1 s.
    stepSeconds(0.9);
    EXPECT_EQ(ps->particleCount(), 7);
    stepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleWorld, StopAndEmissionOffEndOnlyNewParticles) {
    ParticleSettings s = manual();
    s.playOnAwake = true;
    s.rateOverTime = 100;
    ParticleSystem* ps = system(s);
    stepSeconds(0.2);
    int live = ps->particleCount();
    // 100 per second for 0.2 s makes 20; the tolerance of one allows for where the frames fall.
    EXPECT_NEAR(live, 20, 1);

    ps->setEmissionEnabled(false);
    stepSeconds(0.2);
    // Equality holds because only 0.4 s have passed and particles live 1 s, so none has expired
    // yet.
    EXPECT_EQ(ps->particleCount(), live);
    EXPECT_TRUE(ps->isPlaying());
    ps->emit(3);
    EXPECT_EQ(ps->particleCount(), live + 3) << "an explicit emit still works";

    // Emission goes back on first, so that stop() alone accounts for the lack of new particles.
    ps->setEmissionEnabled(true);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    stepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), live + 3) << "stopped: nothing new, the live ones go on";
    EXPECT_TRUE(ps->isAlive());
    // The youngest particles are the three emitted at about 0.4 s. The clock now reaches about 1.6
    // s, past the end of their lifetime.
    stepSeconds(1);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    stepSeconds(0.1);
    EXPECT_GT(ps->particleCount(), 0);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleWorld, MaxParticlesCapsEveryKindOfEmission) {
    ParticleSettings s = manual();
    s.maxParticles = 5;
    s.playOnAwake = true;
    s.rateOverTime = 500;
    ParticleSystem* ps = system(s);
    // Ten are asked for and five are made; the excess is dropped without an error.
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 5);
    // The rate alone would add 250 here. No particle reaches its 1 s lifetime, so no place becomes
    // free.
    stepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleWorld, BurstsFireOncePerCycleAndAOneShotEnds) {
    ParticleSettings s = manual();
    s.playOnAwake = true;
    s.duration = 0.5f;
    // Longer than the test, so the live count equals everything emitted.
    s.startLifetime = 10;
    s.bursts = {{0, 3}, {0.25f, 1}};
    ParticleSystem* looping = system(s);
    s.looping = false;
    ParticleSystem* once = system(s);
    // A cycle gives 3 particles at its start and 1 after 0.25 s. At 1.1 s the looping system has
    // run two full cycles and only the first burst of the third, which makes 11, while the
    // one-shot stops after its 4.
    stepSeconds(1.1);
    EXPECT_EQ(looping->particleCount(), 4 + 4 + 3) << "cycles starting at 0, 0.5 and 1.0 s";
    EXPECT_EQ(once->particleCount(), 4);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
}

TEST_F(ParticleWorld, TheSameSeedGivesTheSameParticles) {
    ParticleSettings s = manual();
    // The shape, speed and size ranges give the seed something to decide; with fixed values,
    // different seeds could look alike.
    s.shape = ParticleShape::Sphere;
    s.startSpeed = {1, 4};
    s.startSize = {0.1f, 0.5f};
    s.seed = 42;
    ParticleSystem* a = system(s);
    ParticleSystem* b = system(s);
    s.seed = 43;
    ParticleSystem* c = system(s);
    for (ParticleSystem* ps : {a, b, c}) {
        ps->play();
        ps->emit(20);
    }
    // Shorter than the lifetime, so all 20 survive and equal indices can be compared.
    stepSeconds(0.3);
    ASSERT_EQ(a->particleCount(), 20);
    bool anyDiffers = false;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << i;
        EXPECT_EQ(a->particles()[i].size, b->particles()[i].size) << i;
        // One differing position is enough, as single particles could coincide.
        anyDiffers |= a->particles()[i].position != c->particles()[i].position;
    }
    EXPECT_TRUE(anyDiffers) << "another seed, other particles";
}

TEST_F(ParticleWorld, DebrisFallsAndFadesOut) {
    ParticleSystem* ps = system(ParticlePresets::debris(), {0, 10, 0});
    step();
    ASSERT_GT(ps->particleCount(), 0);
    // Despite its name this averages vertical velocity, not height. It divides by the live count,
    // so it must not be called on an empty system.
    auto meanY = [&] {
        float sum = 0;
        for (const Particle& p : ps->particles()) sum += p.velocity.y;
        return sum / ps->particleCount();
    };
    float before = meanY();
    stepSeconds(0.5);
    // Gravity alone would take off about 4.9 m/s in half a second; the limit of 4 leaves the rest
    // for drag.
    EXPECT_LT(meanY(), before - 4) << "about 9.81 m/s² for half a second, less a little drag";
    stepSeconds(3);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleWorld, ColourOverLifetimeFadesAlpha) {
    ParticleSettings s = manual();
    s.startColor = ColorRange{Color{1, 0.5f, 0.5f, 1}};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {{0, 1}, {1, 3}};
    s.startSize = 0.5f;
    ParticleSystem* ps = system(s);
    ps->emit(1);
    // Half the lifetime: alpha is halfway from 1 to 0, and the size factor halfway from 1 to 3 is
    // 2, so 0.5 grows to 1.0. Green stays at 0.5 because the gradient's own green is 1.
    stepSeconds(0.5);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f) << "the gradient multiplies the start colour";
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
    stepSeconds(0.4);
    // At 0.9 of the lifetime the gradient leaves a tenth of the alpha.
    EXPECT_NEAR(ps->particles()[0].color.a, 0.1f, 1e-3f);
}

TEST_F(ParticleWorld, LocalParticlesRideAlongAndWorldOnesStayBehind) {
    ParticleSettings s = manual();
    s.shape = ParticleShape::Point;
    // Without speed or spread, any offset can come only from moving the object.
    s.startSpeed = 0;
    ParticleSystem* local = system(s);
    s.simulationSpace = SimulationSpace::World;
    ParticleSystem* world = system(s);
    // Both emit at the origin before the move. Afterwards the local particle is reported at x = 5
    // and the world one still at 0.
    local->emit(1);
    world->emit(1);
    local->transform().setPosition({5, 0, 0});
    world->transform().setPosition({5, 0, 0});
    step();
    EXPECT_NEAR(local->particles()[0].position.x, 5, 1e-4f);
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-4f);
}

TEST_F(ParticleWorld, TimeScaleZeroFreezesTheSimulation) {
    ParticleSettings s = manual();
    s.startSpeed = 2;
    ParticleSystem* ps = system(s);
    ps->emit(4);
    Time::setTimeScale(0);
    // Twice the lifetime in real time, yet no particle ages, so lifetimes follow scaled time.
    stepSeconds(2);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->particles()[0].age, 0);
}

TEST_F(ParticleWorld, EveryPresetShowsSomethingAndOneShotsEnd) {
    struct Case {
        const char* name;
        ParticleSettings settings;
    } cases[] = {{"smoke", ParticlePresets::smoke()},
                 {"sparks", ParticlePresets::sparks()},
                 {"fire", ParticlePresets::fire()},
                 {"debris", ParticlePresets::debris()},
                 {"muzzleFlash", ParticlePresets::muzzleFlash()},
                 {"dustPuff", ParticlePresets::dustPuff()}};
    for (const Case& c : cases) {
        ParticleSystem* ps = system(c.settings);
        // Presets that do not start by themselves are played by hand.
        if (!ps->isPlaying()) ps->play();
        // Looping ones ramp up at their rate; a muzzle flash is over in a few frames.
        for (int frame = 0; frame < 5 && ps->particleCount() == 0; ++frame) step();
        EXPECT_GT(ps->particleCount(), 0) << c.name;
        for (const Particle& p : ps->particles()) {
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.size) && p.size > 0) << c.name;
            EXPECT_TRUE(p.color.a >= 0 && p.color.a <= 1) << c.name;
        }
        stepSeconds(5);
        // Looping presets are never expected to end, so only the one-shots must be finished after
        // these 5 s.
        if (!c.settings.looping) {
            EXPECT_FALSE(ps->isAlive()) << c.name;
        }
        ps->gameObject().setActive(false);
    }
}

TEST_F(ParticleWorld, SceneFilesSetRangesShapesAndGradients) {
    // The two gradient keys use both colour forms, an array and a hex string. In the string alpha
    // comes last: "#ff000000" is red with alpha 0.
    auto build = SceneBuild::fromText("fx.json", R"({"objects": [{"components": [{"type": "ParticleSystem",
        "fields": {"startLifetime": {"min": 1, "max": 2}, "shape": "Sphere", "simulationSpace": "World",
                   "blend": "Additive", "bursts": [{"time": 0, "count": 4}],
                   "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": "#ff000000"}]}}]}]})");
    ASSERT_TRUE(build->finish()) << build->error();
    auto roots = build->takeRoots();
    auto* ps = roots[0]->getComponent<ParticleSystem>();
    EXPECT_EQ(ps->startLifetime.max, 2);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->blend, ParticleBlend::Additive);
    ASSERT_EQ(ps->colorOverLifetime.size(), 2u);
    EXPECT_EQ(ps->colorOverLifetime[1].color, (Color{1, 0, 0, 0}));
}

// The player's particles switch: off, no kind of emission makes a particle; on again, they come
// back. Particles already flying when it goes off live out their time.
TEST_F(ParticleWorld, ThePlayersParticlesSwitchStopsEveryKindOfEmission) {
    useSettingsStore(SettingsStore::openInMemory());
    ParticleSettings s = manual();
    s.playOnAwake = true;
    s.rateOverTime = 20;
    // Ten seconds outlast the whole test, so counts can change only through emission.
    s.startLifetime = 10;
    s.bursts = {{0, 3}};
    ParticleSystem* flowing = system(s);
    ParticleSettings lasting = manual();
    lasting.startLifetime = 10;
    ParticleSystem* byHand = system(lasting);
    byHand->emit(2);
    step();
    const int before = flowing->particleCount();
    ASSERT_GT(before, 0);

    Settings::setInt(GraphicsSwitches::particlesKey, 0);
    byHand->emit(5);
    flowing->play(); // a new cycle: its burst again
    // With the switch on, this second would add about 20 from the rate and 3 from the burst.
    stepSeconds(1);
    EXPECT_EQ(byHand->particleCount(), 2) << "what flew stays; nothing new";
    EXPECT_EQ(flowing->particleCount(), before);

    Settings::setInt(GraphicsSwitches::particlesKey, 1);
    byHand->emit(5);
    stepSeconds(1);
    // The 2 old ones plus the 5 just asked for; the 5 refused while the switch was off are not
    // made up later.
    EXPECT_EQ(byHand->particleCount(), 7);
    EXPECT_GT(flowing->particleCount(), before);
    // Detaches the in-memory store, so its switch value does not stay in use after this test.
    useSettingsStore(nullptr);
}

} // namespace
} // namespace sh::testing
