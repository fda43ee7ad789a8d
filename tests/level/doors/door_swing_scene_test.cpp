// The door capture scene the docs' frames come from: it loads clean, and its ball rolls down
// the ramp and swings the door open and back, so the frames keep showing a swing.
#include "tests/support/test_world.h"

#include <cmath>

namespace sh::testing {
namespace {

class DoorSwingScene : public TestWorld {
protected:
    std::vector<std::string> buildList() const override {
        return {"Consent", "Main", "Gameplay", "Showroom", "DoorSwing"};
    }
};

TEST_F(DoorSwingScene, TheBallSwingsTheDoorOpenAndItReturns) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("DoorSwing"));
    step();
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
    GameObject* door = GameObject::find("Door");
    ASSERT_NE(door, nullptr);
    auto yaw = [&] {
        Vector3 f = door->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    float widest = 0;
    for (int i = 0; i < 150; ++i, step()) widest = std::min(widest, yaw());
    EXPECT_NEAR(widest, -90, 0.5f) << "pushed away from the ball, as far as it goes";
    stepSeconds(4);
    EXPECT_NEAR(yaw(), 0, 1e-3f);
}

} // namespace
} // namespace sh::testing
