// The order in which the engine calls a behaviour's hooks, scenario by scenario.
#include "tests/support/journal.h"
#include "tests/support/test_world.h"

#include <functional>

namespace sh::testing {
namespace {

using Steps = std::vector<std::string>;

// One row of the table. run drives the world through the step callback it is handed, and expected
// is the entire journal afterwards, in order. The callback is needed because the rows are built
// outside any fixture and cannot call its step() themselves.
struct Scenario {
    const char* name;
    std::function<void(std::function<void(int)> step)> run;
    Steps expected;
};

// Destroys "B" from its own update; B's remaining hooks of that frame still run.
class Destroyer : public Behaviour {
public:
    void update() override {
        // In the frame after the destroy B can no longer be found, so the null check skips the
        // call while this behaviour goes on updating.
        if (GameObject* b = GameObject::find("B")) Object::destroy(b);
    }
};

// The hooks that one running Recorder logs per step, without awake, onEnable and start.
// fixedUpdate appears once, so the expected lists hold only while a step covers exactly one fixed
// tick.
const Steps oneFrame(const char* n) {
    std::string s(n);
    return {s + ".fixedUpdate", s + ".update", s + ".lateUpdate"};
}

// Joins the parts in the order given, so a row can mix literal hook names with oneFrame().
Steps concat(std::initializer_list<Steps> parts) {
    Steps out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes the row through WithParamInterface because TestWorld already is a test fixture;
// TestWithParam would bring in a second Test base.
class LifecycleOrder : public TestWorld, public ::testing::WithParamInterface<Scenario> {};

TEST_P(LifecycleOrder, HooksArriveInOrder) {
    // The comparison is with the full journal, so anything logged before the row runs has to go.
    journal().clear();
    GetParam().run([this](int n) { step(n); });
    EXPECT_EQ(journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleOrder,
    ::testing::Values(Scenario{"CreatedActive",
                               [](auto step) {
                                   // awake and onEnable run inside addComponent and start at the
                                   // first step, so start is logged once although two frames
                                   // follow.
                                   GameObject::create("A")->addComponent<Recorder>();
                                   step(2);
                               },
                               concat({{"A.awake", "A.onEnable", "A.start"}, oneFrame("A"), oneFrame("A")})},
                      Scenario{"CreatedInactiveThenActivated",
                               [](auto step) {
                                   GameObject* a = GameObject::create("A");
                                   a->setActive(false);
                                   a->addComponent<Recorder>();
                                   // This step must log nothing: while the object is inactive even
                                   // awake is put off. That is why two steps give only one frame
                                   // in the expected list.
                                   step(1);
                                   a->setActive(true);
                                   step(1);
                               },
                               concat({{"A.awake", "A.onEnable", "A.start"}, oneFrame("A")})},
                      Scenario{"InactiveParentHoldsChildBack",
                               [](auto step) {
                                   GameObject* parent = GameObject::create("P");
                                   // The parent is off before the child exists, so the child is
                                   // active itself but not in the hierarchy. Its hooks wait for
                                   // the parent, and the first step logs nothing.
                                   parent->setActive(false);
                                   GameObject* child = GameObject::create("C", parent);
                                   child->addComponent<Recorder>();
                                   step(1);
                                   parent->setActive(true);
                                   step(1);
                                   // No step follows, so onDisable has to be called within
                                   // setActive for the journal to hold it.
                                   parent->setActive(false);
                               },
                               concat({{"C.awake", "C.onEnable", "C.start"}, oneFrame("C"), {"C.onDisable"}})},
                      Scenario{"DisabledAndReenabled",
                               [](auto step) {
                                   auto* r = GameObject::create("A")->addComponent<Recorder>();
                                   step(1);
                                   // The step after this adds nothing, which leaves onDisable and
                                   // onEnable side by side in the expected list. Enabling the
                                   // component again does not repeat awake or start.
                                   r->setEnabled(false);
                                   step(1);
                                   r->setEnabled(true);
                                   step(1);
                               },
                               concat({{"A.awake", "A.onEnable", "A.start"},
                                       oneFrame("A"),
                                       {"A.onDisable", "A.onEnable"},
                                       oneFrame("A")})},
                      Scenario{"AddedDisabledWakesButWaits",
                               [](auto step) {
                                   GameObject* a = GameObject::create("A");
                                   a->setActive(false);
                                   auto* r = a->addComponent<Recorder>();
                                   // Disabled before its object is first active, so the step after
                                   // activation logs no frame hooks and two steps give one frame.
                                   // The journal shows the order of the hooks, but not at which
                                   // call awake ran.
                                   r->setEnabled(false);
                                   a->setActive(true);
                                   step(1);
                                   r->setEnabled(true);
                                   step(1);
                               },
                               concat({{"A.awake", "A.onEnable", "A.start"}, oneFrame("A")})},
                      Scenario{"DestroyedMidFrame",
                               [](auto step) {
                                   GameObject::create("B")->addComponent<Recorder>();
                                   step(1);
                                   // B exists for three steps but logs two frames. The Killer
                                   // destroys it in the second, where lateUpdate still runs before
                                   // onDisable and onDestroy at the frame's end; the third has
                                   // nothing left to log.
                                   GameObject::create("Killer")->addComponent<Destroyer>();
                                   step(2);
                               },
                               concat({{"B.awake", "B.onEnable", "B.start"},
                                       oneFrame("B"),
                                       oneFrame("B"),
                                       {"B.onDisable", "B.onDestroy"}})},
                      Scenario{"NeverActiveIsNeverDestroyedLoudly",
                               [](auto step) {
                                   GameObject* a = GameObject::create("A");
                                   a->setActive(false);
                                   a->addComponent<Recorder>();
                                   // The recorder never woke, so it gets no onDisable or onDestroy
                                   // either, and the expected journal is empty.
                                   Object::destroy(a);
                                   step(1);
                               },
                               Steps{}}),
    [](const auto& info) { return std::string(info.param.name); });

class Lifecycle : public TestWorld {};

TEST_F(Lifecycle, DestroyedObjectIsPresentUntilFrameEndThenGone) {
    GameObject* a = GameObject::create("A");
    // The Ref can still be asked after the object is gone. The raw pointer cannot be dereferenced
    // then, so after the step only the Ref and a lookup by name are used.
    Ref<GameObject> ref = a;
    Object::destroy(a);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::find("A"), a);
    step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::find("A"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> ref = GameObject::create("A");
    // The delay counts game time. After 0.4 s the object is still there, the frozen 2 s add
    // nothing, and another 0.2 s bring the total to 0.6 s, past the 0.5 s asked for.
    Object::destroy(ref.get(), 0.5f);
    stepSeconds(0.4);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    stepSeconds(2);
    EXPECT_TRUE(ref) << "frozen game time holds a delayed destroy back";
    Time::setTimeScale(1);
    stepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* a = GameObject::create("A");
    auto* r = a->addComponent<Recorder>();
    Ref<Recorder> ref = r;
    // awake and onEnable have already been logged by addComponent and are dropped here. What
    // remains shows that a component destroyed before its first frame still gets start and that
    // whole frame before it goes.
    journal().clear();
    Object::destroy(r);
    step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal(), (Steps{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}));
}

TEST_F(Lifecycle, UpdateListHoldsOnlyOverridingBehaviours) {
    class Quiet : public Behaviour {};
    class Busy : public Behaviour {
    public:
        int frames = 0;
        void update() override { ++frames; }
    };
    // Evaluated at compile time, so a wrong mask stops the build. Quiet overrides no hook and gets
    // 0, Busy overrides update alone and gets just that bit.
    static_assert(hookMaskOf<Quiet>() == 0);
    static_assert(hookMaskOf<Busy>() == unsigned(Hook::Update));
    auto* busy = GameObject::create("A")->addComponent<Busy>();
    GameObject::create("B")->addComponent<Quiet>();
    step(3);
    // Three steps must give exactly three calls: fewer would mean Busy was left out of the update
    // list, more that it was entered twice.
    EXPECT_EQ(busy->frames, 3);
}

} // namespace
} // namespace sh::testing

namespace sh::testing {
namespace {

// A subsystem hanging off the world: created once on first use, still there while the
// scenes are torn down, gone after.
struct Counter : WorldModule {
    explicit Counter(World&) {}
    int removals = 0;
};
class Registers : public Behaviour {
public:
    // Looks the module up through World::current(), so during teardown the world must still be the
    // current one and must still hold its modules.
    void onDisable() override { ++World::current()->module<Counter>().removals; }
};

class Modules : public TestWorld {};

TEST_F(Modules, CreatedOnceAndReachableDuringTeardown) {
    // findModule only looks and gives null, whereas module() creates on first use. This check
    // therefore has to come before the call below.
    EXPECT_EQ(world->findModule<Counter>(), nullptr);
    Counter& c = world->module<Counter>();
    EXPECT_EQ(&world->module<Counter>(), &c);
    GameObject::create("A")->addComponent<Registers>();
    // c dangles once the world is gone, so removals cannot be read afterwards. The test passes by
    // getting through onDisable without a crash.
    world.reset(); // onDisable runs during teardown and must still find its module
    SUCCEED();
}

} // namespace
} // namespace sh::testing
