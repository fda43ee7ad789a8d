// Tap doors: a tap from closer than 2 m plays "DoorOpen", the next "DoorClose"; farther away
// nothing happens; and only the door that was tapped answers.
#include "game/level/doors/door.h"
#include "platform/media/animation.h"
#include "platform/media/render.h"
#include "platform/physics.h"
#include "tests/input/input_world.h"

namespace sh::testing {
namespace {

// Sets up a camera, a player and two doors, then taps with a scripted mouse and reads each door's
// open flag and playing clip. The camera stays at the origin and aims the tap, while the player's
// position sets the distance, so a test can change the range without losing the aim.
class TapDoors : public InputWorld {
protected:
    void SetUp() override {
        InputWorld::SetUp();
        GameObject* eye = GameObject::create("Camera");
        eye->transform().setPosition({0, 1.5f, 0});
        eye->addComponent<Camera>();
        player = GameObject::create("Player");
        player->setTag("Player");
        player->transform().setPosition({0, 1.5f, 0});
        tapped = door("Tapped", {0, 1.5f, 1.5f});
        // It is about 1.3 m from the player, nearer than the tapped door's 1.5, but its box spans
        // x from 0.7 to 1.7, so a ray straight ahead misses it.
        beside = door("Beside", {1.2f, 1.5f, 0.5f});
        scripted->setMousePosition({640, 360}); // the middle of the screen: straight ahead
        step();
    }
    GameObject* door(const char* name, const Vector3& at) {
        GameObject* o = GameObject::create(name);
        o->setTag("Door");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize({1, 2, 0.1f});
        auto* animation = o->addComponent<Animation>();
        animation->playAutomatically = false;
        for (const char* clip : {"DoorOpen", "DoorClose"}) {
            AnimationClip c(clip, 1);
            // The opening clip turns from 0 to 90 degrees over its one second; the closing clip
            // holds 0 at both keys.
            c.add("", AnimProperty::EulerY, {{0, 0}, {1, std::string(clip) == "DoorOpen" ? 90.0f : 0.0f}});
            animation->addClip(c);
        }
        o->addComponent<Door>();
        return o;
    }
    void tap() {
        scripted->setMouseButton(0, true);
        step();
        // The release gets its own frame, so the next tap starts from a button that is up.
        scripted->setMouseButton(0, false);
        step();
    }
    bool playing(GameObject* o, const char* clip) { return o->getComponent<Animation>()->isPlaying(clip); }

    GameObject* player = nullptr;
    GameObject* tapped = nullptr;
    GameObject* beside = nullptr;
};

TEST_F(TapDoors, TapsOpenThenCloseOnlyTheDoorTapped) {
    tap();
    EXPECT_TRUE(tapped->getComponent<Door>()->isOpen());
    EXPECT_TRUE(playing(tapped, "DoorOpen"));
    // Just as near, but not the one under the finger.
    EXPECT_FALSE(beside->getComponent<Door>()->isOpen());
    EXPECT_FALSE(playing(beside, "DoorOpen"));

    // Outlasts the one-second clip, so the leaf has reached its last key.
    stepSeconds(1.2);
    EXPECT_NEAR(tapped->transform().localEulerAngles().y, 90, 0.5f);
    tap();
    EXPECT_FALSE(tapped->getComponent<Door>()->isOpen());
    EXPECT_TRUE(playing(tapped, "DoorClose"));
}

TEST_F(TapDoors, TapsFromTwoMetresOrMoreDoNothing) {
    struct Case {
        float z;
        bool opens;
    };
    // The door stands at z = 1.5, so these are 2, 3 and 1.99 m. The opening case comes last
    // because the cases share one door and the others expect it shut.
    const Case cases[] = {{-0.5f, false}, {-1.5f, false}, {-0.49f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(1.5f - c.z);
        player->transform().setPosition({0, 1.5f, c.z});
        tap();
        EXPECT_EQ(tapped->getComponent<Door>()->isOpen(), c.opens);
        EXPECT_EQ(playing(tapped, "DoorOpen"), c.opens);
    }
}

TEST_F(TapDoors, ATapOnNothingOrAnUntaggedColliderChangesNothing) {
    // The collider stays, so the tap still meets something, only without the door's tag.
    tapped->setTag("Untagged");
    tap();
    scripted->setMousePosition({10, 10}); // up in a corner, at the ceiling
    tap();
    EXPECT_FALSE(tapped->getComponent<Door>()->isOpen());
    EXPECT_FALSE(beside->getComponent<Door>()->isOpen());
}

} // namespace
} // namespace sh::testing
