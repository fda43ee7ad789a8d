// Templates from the resources folder and copies of live objects.
#include "runtime/scene/scene_document.h"
#include "tests/scene/loader_fixture.h"

#include <glm/gtc/epsilon.hpp>

namespace sh::testing {
namespace {

using Instantiate = LoaderWorld;

// Compares component by component with an absolute tolerance of 1e-4, because a pose converted
// through a turned parent comes back with rounding error. One component further off makes the
// whole comparison false.
bool near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(Instantiate, ResourcePathsOutsideTheFolderOrSpelledTwoWaysAreRefused) {
    struct Case {
        std::string path;
        std::string message;
    };
    // Each message is compared whole, so wording and quoting count. In the raw strings a backslash
    // stands for itself, while the path "Loader\\Chest" is an ordinary literal that holds a single
    // backslash, which is why the expected message shows only one.
    const Case cases[] = {
        {"", R"(template path "" is empty)"},
        {"/etc/passwd",
         R"(template path "/etc/passwd" is absolute; resource paths are relative to the resources folder)"},
        {"Loader/../Loader/Chest", R"(template path "Loader/../Loader/Chest" may not hold "." or ".." segments)"},
        {"./Loader/Chest", R"(template path "./Loader/Chest" may not hold "." or ".." segments)"},
        {"Loader\\Chest", R"(template path "Loader\Chest" uses "\"; resource paths use "/")"},
        {"Loader//Chest", R"(template path "Loader//Chest" has an empty segment)"},
        {"Loader/Chest/", R"(template path "Loader/Chest/" has an empty segment)"},
        {"Loader/Chest.json", R"(template path "Loader/Chest.json" names the file with ".json"; leave it out)"},
        {"Loader/Nope", "no template \"Loader/Nope\" (" + resources() + "/Loader/Nope.json does not exist)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each row, so the comparison sees only what this path logged.
        LogCapture log;
        EXPECT_FALSE(Resources::load(c.path));
        // Equality with a one-element list also fails on a second message: a bad path must be
        // reported once, by the first rule it breaks, and not again as a missing file.
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.message});
    }
}

TEST_F(Instantiate, TemplatesAreReadOnceAndEachCopyGetsItsOwnInternalReferences) {
    Template chest = Resources::load("Loader/Chest");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest.path(), "Loader/Chest");
    EXPECT_EQ(Resources::load("Loader/Chest").document(), chest.document()) << "the parsed file is cached";

    GameObject* shelf = GameObject::create("Shelf");
    // The parent is moved and turned on purpose. If the pose given to b were taken as local, (10,
    // 1, 5) would be rotated by the shelf's 90 degrees and shifted by its 10 on x, and the
    // position check would fail.
    shelf->transform().setPosition({10, 0, 0});
    shelf->transform().setEulerAngles({0, 90, 0});
    GameObject* a = instantiate(chest);
    GameObject* b = instantiate(chest, Vector3(10, 1, 5), eulerDegrees({0, 180, 0}), shelf);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    EXPECT_EQ(b->parent(), shelf);
    EXPECT_TRUE(near(b->transform().position(), Vector3(10, 1, 5))) << "the pose is in world space";
    // The expected angles go through a quaternion and back because one rotation has several Euler
    // spellings: (0, 180, 0) and (180, 0, 180) turn an object the same way.
    EXPECT_TRUE(near(b->transform().eulerAngles(), toEulerDegrees(eulerDegrees({0, 180, 0}))));
    // Both copies are checked with pointer comparisons. A reference left pointing at the other
    // copy's lid would pass for one of them and fail for the other.
    for (GameObject* copy : {a, b}) {
        GameObject& lid = copy->transform().find("Lid")->gameObject();
        auto* door = copy->getComponent<LoaderDoor>();
        EXPECT_EQ(door->target.get(), &lid);
        EXPECT_EQ(door->lamp.get(), lid.getComponent<LoaderLamp>());
        EXPECT_TRUE(copy->activeInHierarchy());
    }
    // The count starts at zero in SetUp, so exactly 2 also shows that the two loads of the
    // template woke nothing by themselves.
    EXPECT_EQ(LoaderProbe::awakes(), 2) << "each copy wakes when adopted";
}

TEST_F(Instantiate, TemplateFailuresAreOneErrorLineAndNoObject) {
    // Opened before the first call so that both failures land in it, in the order the comparison
    // expects.
    LogCapture log;
    EXPECT_EQ(instantiate(Template()), nullptr);
    Template loop = Resources::load("Loader/LoopA");
    ASSERT_TRUE(loop) << "the file itself is fine; the loop shows when it is built";
    EXPECT_EQ(instantiate(loop), nullptr);
    // The second message names LoopB's file although LoopA was asked for: the loop is noticed at
    // the include inside LoopB that leads back to LoopA.
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"instantiate: the template is empty",
                                        resources() + "/Loader/LoopB.json: /template/children/0/template: template "
                                                      "\"Loader/LoopA\" includes itself"}));
    // A build that fails part of the way through must not leave an object behind in the world.
    EXPECT_EQ(GameObject::find("A"), nullptr);
}

// Gives the copy test a component that has to be left out and reported without making the whole
// copy fail.
class Unlisted : public Component {}; // never registered

TEST_F(Instantiate, CopiesOfLiveObjectsPointInsideThemselvesAndKeepOutsideReferences) {
    // These two objects are not under root, so references to them must come through the copy
    // unchanged, while references to child, lamp and sleeper must be redirected to their
    // counterparts.
    GameObject* outside = GameObject::create("Outside");
    auto* outsideLamp = outside->addComponent<LoaderLamp>();
    GameObject* root = GameObject::create("Root");
    root->setTag("Room");
    root->setLayer(4);
    GameObject* child = GameObject::create("Child", root);
    child->transform().setLocalPosition({1, 2, 3});
    GameObject* sleeper = GameObject::create("Sleeper", child);
    sleeper->setActive(false);
    auto* lamp = child->addComponent<LoaderLamp>();
    lamp->intensity = 4;
    auto* door = root->addComponent<LoaderDoor>();
    door->label = "copied";
    door->mode = LoaderMode::Patrol;
    door->target = child;
    door->lamp = lamp;
    // A reference to a Transform on an inactive object, so the redirecting has to cover transforms
    // and sleeping objects as well.
    door->pivot = &sleeper->transform();
    // One record points inside the copied tree and one outside it, so the choice has to be made
    // per element and not once for the array. The lamps below repeat this with bare references.
    door->waves = {{1, child}, {2, outside}};
    door->lamps = {lamp, outsideLamp};
    door->setEnabled(false);
    root->addComponent<Unlisted>();

    LogCapture log;
    GameObject* copy = instantiate(*root, Vector3(0, 0, 7), Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{
                  "cannot copy a component of \"Root\" (its type is not registered); the copy is made without it"});
    EXPECT_EQ(copy->getComponent<Unlisted>(), nullptr);

    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->tag(), "Room");
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->transform().position(), Vector3(0, 0, 7));
    GameObject& copyChild = copy->transform().find("Child")->gameObject();
    GameObject& copySleeper = copy->transform().find("Child/Sleeper")->gameObject();
    // The pose argument places the root alone; the child keeps its local offset and follows the
    // root.
    EXPECT_EQ(copyChild.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(copySleeper.activeSelf());
    auto* copyLamp = copyChild.getComponent<LoaderLamp>();
    ASSERT_NE(copyLamp, nullptr);
    EXPECT_EQ(copyLamp->intensity, 4.0f);

    auto* copyDoor = copy->getComponent<LoaderDoor>();
    ASSERT_NE(copyDoor, nullptr);
    EXPECT_EQ(copyDoor->label, "copied");
    EXPECT_EQ(copyDoor->mode, LoaderMode::Patrol);
    EXPECT_FALSE(copyDoor->enabled());
    EXPECT_EQ(copyDoor->target.get(), &copyChild);
    EXPECT_EQ(copyDoor->lamp.get(), copyLamp);
    EXPECT_EQ(copyDoor->pivot.get(), &copySleeper.transform());
    // Asserted, not just expected, because indexing a shorter vector in the lines below would be
    // undefined behaviour.
    ASSERT_EQ(copyDoor->waves.size(), 2u);
    EXPECT_EQ(copyDoor->waves[0].spawn.get(), &copyChild) << "inside records in arrays too";
    EXPECT_EQ(copyDoor->waves[1].spawn.get(), outside);
    ASSERT_EQ(copyDoor->lamps.size(), 2u);
    EXPECT_EQ(copyDoor->lamps[0].get(), copyLamp);
    EXPECT_EQ(copyDoor->lamps[1].get(), outsideLamp);

    // Checked on a plain reference here and inside a record below, the two forms in which
    // redirecting could write to the wrong door.
    EXPECT_EQ(door->target.get(), child) << "the original is untouched";
    EXPECT_EQ(door->waves[0].spawn.get(), child);
}

} // namespace
} // namespace sh::testing
