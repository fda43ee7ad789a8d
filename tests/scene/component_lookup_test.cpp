// Finding components by class: a class, its bases, and interfaces a component implements
// beside its engine base (which sit at an offset inside it), on objects that mix them, as
// components come and go; and the engine's own use of the same question (which components are
// behaviours, which objects are scene objects) when it wakes and destroys them.
#include "runtime/core/log_setup.h"
#include "tests/support/test_world.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace sh::testing {
namespace {

struct Speaker {
    virtual ~Speaker() = default;
    virtual int say() const = 0;
};
struct Counter : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};
struct Quiet : Component {
    int volume = 0;
};
struct Talker : Quiet, Speaker {
    int say() const override { return 1; }
};
struct LoudCounter : Counter, Speaker {
    int say() const override { return 2; }
};

class ComponentLookup : public TestWorld {};

TEST_F(ComponentLookup, EachClassIsFoundAsItselfItsBasesAndItsInterfaces) {
    GameObject* o = GameObject::create("Mixed");
    Quiet* quiet = o->addComponent<Quiet>();
    Talker* talker = o->addComponent<Talker>();
    LoudCounter* loud = o->addComponent<LoudCounter>();
    // Asked the other way round first on a second object, so no answer is left over by accident.
    GameObject* other = GameObject::create("Other");
    LoudCounter* otherLoud = other->addComponent<LoudCounter>();
    EXPECT_EQ(other->getComponent<Speaker>(), static_cast<Speaker*>(otherLoud));
    EXPECT_EQ(other->getComponent<Quiet>(), nullptr);

    struct Case {
        const char* asked;
        std::vector<const void*> found; // getComponents, in order of adding
        const void* first;              // getComponent
    };
    const Case cases[] = {
        {"Quiet", {quiet, static_cast<Quiet*>(talker)}, quiet},
        {"Talker", {talker}, talker},
        {"Speaker", {static_cast<Speaker*>(talker), static_cast<Speaker*>(loud)}, static_cast<Speaker*>(talker)},
        {"Counter", {static_cast<Counter*>(loud)}, static_cast<Counter*>(loud)},
        {"Behaviour", {static_cast<Behaviour*>(loud)}, static_cast<Behaviour*>(loud)},
        {"LoudCounter", {loud}, loud},
        {"Component", {&o->transform(), quiet, talker, loud}, &o->transform()},
    };
    auto ask = [&](const std::string& name) -> std::pair<std::vector<const void*>, const void*> {
        auto both = [&](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            std::vector<const void*> all;
            for (T* t : o->getComponents<T>()) all.push_back(t);
            // The const lookups give the same answers.
            const GameObject& co = *o;
            EXPECT_EQ(static_cast<const void*>(co.getComponent<const T>()), static_cast<const void*>(o->getComponent<T>()))
                << name;
            return std::pair<std::vector<const void*>, const void*>{all, o->getComponent<T>()};
        };
        if (name == "Quiet") return both(static_cast<Quiet*>(nullptr));
        if (name == "Talker") return both(static_cast<Talker*>(nullptr));
        if (name == "Speaker") return both(static_cast<Speaker*>(nullptr));
        if (name == "Counter") return both(static_cast<Counter*>(nullptr));
        if (name == "Behaviour") return both(static_cast<Behaviour*>(nullptr));
        if (name == "LoudCounter") return both(static_cast<LoudCounter*>(nullptr));
        return both(static_cast<Component*>(nullptr));
    };
    for (int round = 0; round < 2; ++round) // the second round reads what the first one learnt
        for (const Case& c : cases) {
            const auto [all, first] = ask(c.asked);
            EXPECT_EQ(all, c.found) << c.asked << " round " << round;
            EXPECT_EQ(first, c.first) << c.asked << " round " << round;
        }
    // Interfaces found at an offset are usable as they stand.
    std::vector<int> said;
    for (Speaker* s : o->getComponents<Speaker>()) said.push_back(s->say());
    EXPECT_EQ(said, (std::vector<int>{1, 2}));
}

TEST_F(ComponentLookup, RemovedComponentsAreNotFoundAndNewcomersAre) {
    GameObject* root = GameObject::create("Root");
    GameObject* child = GameObject::create("Child", root);
    Talker* talker = child->addComponent<Talker>();
    EXPECT_EQ(root->getComponentInChildren<Speaker>(), static_cast<Speaker*>(talker));
    Object::destroy(talker);
    step();
    EXPECT_EQ(root->getComponentInChildren<Speaker>(), nullptr);
    EXPECT_EQ(child->getComponent<Quiet>(), nullptr);
    LoudCounter* loud = child->addComponent<LoudCounter>();
    EXPECT_EQ(root->getComponentInChildren<Speaker>(), static_cast<Speaker*>(loud));
    EXPECT_EQ(root->getComponentsInChildren<Counter>(), (std::vector<Counter*>{loud}));
    EXPECT_EQ(child->getComponentInParent<Counter>(), loud);
    EXPECT_EQ(findObjectOfType<Speaker>(), static_cast<Speaker*>(loud));
    step(2);
    EXPECT_EQ(loud->updates, 2); // a behaviour for the frame hooks, found as one when it was added
}

TEST_F(ComponentLookup, DestroyTellsObjectsFromComponents) {
    struct Case {
        const char* what;
        std::function<Object*(GameObject&)> target;
        bool objectStays;
        int componentsLeft; // on the object, when it stays
        bool refused;
    };
    const Case cases[] = {
        {"the object", [](GameObject& o) -> Object* { return &o; }, false, 0, false},
        {"a behaviour", [](GameObject& o) -> Object* { return o.getComponent<Counter>(); }, true, 2, false},
        {"a plain component", [](GameObject& o) -> Object* { return o.getComponent<Quiet>(); }, true, 2, false},
        {"its transform", [](GameObject& o) -> Object* { return &o.transform(); }, true, 3, true},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::create(c.what);
        o->addComponent<Quiet>();
        o->addComponent<LoudCounter>();
        Ref<GameObject> ref(o);
        LogCapture log;
        Object::destroy(c.target(*o));
        Object::destroy(c.target(*o)); // twice in a frame is once
        step();
        EXPECT_EQ(static_cast<bool>(ref), c.objectStays) << c.what;
        if (ref) {
            EXPECT_EQ(static_cast<int>(ref->components().size()), c.componentsLeft) << c.what;
        }
        EXPECT_EQ(!log.texts(LogLevel::Error).empty(), c.refused) << c.what;
        if (ref) Object::destroy(ref.get());
        step();
    }
}

} // namespace
} // namespace sh::testing
