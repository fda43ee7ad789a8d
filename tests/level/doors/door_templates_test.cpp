// The door templates levels place: both load clean, keep the rotation they are placed with,
// and swing: the impact door on a push, the tap door on a tap.
#include "game/level/doors/door.h"
#include "game/level/doors/door_controller.h"
#include "platform/media/render.h"
#include "platform/physics.h"
#include "tests/input/input_world.h"
#include <cmath>

namespace sh::testing {
namespace {

using DoorTemplates = InputWorld;

TEST_F(DoorTemplates, BothKindsLoadPlacedAndSwing) {
    LogCapture log;
    const Quaternion placed = eulerDegrees({0, 90, 0});
    GameObject* impact = instantiate(Resources::load("Template/Doors/ImpactDoor"), {0, 0, 0}, placed);
    GameObject* tap = instantiate(Resources::load("Template/Doors/TapDoor"), {0, 0, 3}, placed);
    ASSERT_NE(impact, nullptr);
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(impact->getComponent<DoorController>(), nullptr);
    ASSERT_NE(tap->getComponent<Door>(), nullptr);

    GameObject* player = GameObject::create("Player");
    player->setTag("Player");
    player->transform().setPosition({-1.2f, 1, 3.4f});
    GameObject* eye = GameObject::create("Camera", player);
    eye->transform().setLocalPosition({0, 0.5f, 0});
    eye->transform().lookAt({0, 1.2f, 2.6f}); // the middle of the tap door's leaf
    eye->addComponent<Camera>();
    scripted->setMousePosition({640, 360});
    step();

    Collision push;
    push.gameObject = player;
    push.relativeVelocity = {0, 0, 3};
    push.contacts.push_back({{0, 1, -0.4f}, {0, 0, 1}, 0, nullptr, nullptr});
    impact->getComponent<DoorController>()->onCollisionEnter(push);
    scripted->setMouseButton(0, true);
    stepSeconds(0.52); // the walk-in swing takes half a second, then the door starts back

    // Placed facing +x; pushed along +z it turns to face -z, a quarter turn from where it stood.
    EXPECT_NEAR(impact->transform().forward().z, -1, 1e-3f);
    stepSeconds(0.5);
    EXPECT_TRUE(tap->getComponent<Door>()->isOpen());
    // The leaf hangs open by 95 degrees about its hinge (read as a direction: Euler angles
    // past 90 fold back).
    const Vector3 leaf = tap->transform().find("Hinge")->localRotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(leaf.x, std::sin(glm::radians(-95.0f)), 1e-2f);
    EXPECT_NEAR(leaf.z, std::cos(glm::radians(-95.0f)), 1e-2f);
    EXPECT_NEAR(tap->transform().forward().x, 1, 1e-5f);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

} // namespace
} // namespace sh::testing
