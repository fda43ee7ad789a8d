// Pressed up against the kitchen counter under the window, standing, crouched or running, the
// player's view never reaches into the furniture or the wall: the near plane of each camera
// stays clear of every collider, at the widest window the game opens in.
#include "game/level/ui_controller.h"
#include "platform/media/render.h"
#include "platform/physics.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/gameplay_world.h"

#include <cmath>

namespace sh::testing {
namespace {

class ViewClearance : public GameplayWorld {
protected:
    static constexpr int scenery = ~((1 << 2) | (1 << 8) | (1 << 10)); // not the player, not the guns

    // How far the near plane's farthest corner is from the eye, for an aspect of 21:9.
    static float nearReach(const Camera& c) {
        const float h = c.nearClipPlane * std::tan(glm::radians(c.fieldOfView) / 2), w = h * 21 / 9;
        return std::sqrt(c.nearClipPlane * c.nearClipPlane + w * w + h * h);
    }
    // The nearest scenery collider to `at`, up to 1 m (1 when there is none that close).
    static float clearance(const Vector3& at) {
        for (float r = 0.01f; r < 1; r += 0.01f)
            if (!Physics::overlapSphere(at, r, scenery).empty()) return r;
        return 1;
    }
};

TEST_F(ViewClearance, TheViewStaysOutOfTheCounterAndTheWallBehindIt) {
    const struct {
        const char* stance;
        KeyCode held; // besides forward
        int lookDown; // mouse pixels
    } rows[] = {{"standing", KeyCode::None, 0}, {"looking down", KeyCode::None, 90},
                {"crouched", KeyCode::C, 60}, {"running", KeyCode::LeftShift, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stance);
        ScriptedInput* keys = enterLevel();
        ASSERT_NE(keys, nullptr);
        clickIntoView(*keys); // the mouse turns the view once the cursor is held
        // From the start, up the room to the counter's middle, a quarter turn left, and into it.
        keys->setKey(KeyCode::W, true);
        stepSeconds(0.84);
        keys->setKey(KeyCode::W, false);
        stepSeconds(0.4);
        keys->moveMouse({-180, static_cast<float>(row.lookDown)});
        if (row.held == KeyCode::C) {
            keys->setKey(KeyCode::C, true);
            step();
            keys->setKey(KeyCode::C, false);
        }
        if (row.held == KeyCode::LeftShift) keys->setKey(KeyCode::LeftShift, true);
        keys->setKey(KeyCode::W, true);
        for (int i = 0; i < 250; ++i) { // five seconds: a crouched walk gets there too
            step();
            for (Camera* c : findObjectsOfType<Camera>())
                ASSERT_GT(clearance(c->transform().position()), nearReach(*c))
                    << c->gameObject().name() << " after " << i << " frames";
        }
        keys->setKey(KeyCode::W, false);
        keys->setKey(KeyCode::LeftShift, false);
        // The counter's front is at x = -4.19; the capsule keeps its radius from it.
        EXPECT_LT(GameObject::findWithTag("Player")->transform().position().x, -3.7f) << "the walk reached the counter";
        SceneManager::loadScene("Main");
        step();
    }
}

} // namespace
} // namespace sh::testing
