#pragma once
// A headless room for the walker: a floor, the player (capsule, walker, camera child) and the
// scripted input on small bindings of the names the walker reads.
#include "game/weaponkit/playercontroller.h"
#include "platform/input.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/physics/physics_fixture.h"

#include <cmath>
#include <functional>

namespace sh::testing {

inline constexpr std::string_view walkerBindings = R"({
  "axes": {
    "Horizontal": {"negative": ["A"], "positive": ["D"], "gravity": 3, "sensitivity": 3, "snap": true},
    "Vertical": {"negative": ["S"], "positive": ["W"], "gravity": 3, "sensitivity": 3, "snap": true},
    "Mouse X": {"analog": [{"source": "MouseX", "scale": 0.1}]},
    "Mouse Y": {"analog": [{"source": "MouseY", "scale": -0.1}]}
  },
  "buttons": {
    "Fire2": ["LeftShift"],
    "Jump": ["Space"],
    "Crouch": ["C"]
  }
})";

class WalkerWorld : public PhysicsTest {
protected:
    static constexpr float dt = static_cast<float>(frameTime);
    static constexpr int ceilingLayer = 9;

    void SetUp() override {
        PhysicsTest::SetUp();
        auto& input = world->module<InputSystem>();
        ASSERT_TRUE(input.loadBindingsText(walkerBindings, "walker bindings"));
        keys = input.scripted();
        ASSERT_NE(keys, nullptr);
        floor();
    }

    // The player with its feet at `feet`, facing +z; the camera is a child at standing height.
    // `before` adds what the walker should find on its object when it wakes.
    playercontroller* spawnPlayer(const Vector3& feet = Vector3(0),
                                  const std::function<void(GameObject&)>& before = {}) {
        player = GameObject::create("Player");
        player->setTag("Player");
        player->transform().setPosition(feet);
        auto* capsule = player->addComponent<CharacterController>();
        capsule->setCenter({0, 1, 0}); // standing, feet at the object's origin
        if (before) before(*player);
        camera = GameObject::create("Camera", player);
        camera->transform().setLocalPosition({0, 1.75f, 0});
        walker = player->addComponent<playercontroller>();
        walker->mycamera = &camera->transform();
        walker->mask = 1 << ceilingLayer;
        return walker;
    }
    // Frames until the capsule has settled on the floor.
    void settle() {
        for (int i = 0; i < 50 && !grounded(); ++i) step();
        ASSERT_TRUE(grounded());
        step(5);
    }
    // A slab whose underside is at `height` above the floor, on the layer the walker's probe sees.
    GameObject* ceiling(float height) {
        GameObject* slab = box({0, height + 0.5f, 0}, {10, 1, 10}, false, "Ceiling");
        slab->setLayer(ceilingLayer);
        return slab;
    }
    void hold(KeyCode key, bool down = true) { keys->setKey(key, down); }
    // Down for one frame, then up again.
    void press(KeyCode key) {
        hold(key);
        step();
        hold(key, false);
    }
    bool grounded() const { return player->getComponent<CharacterController>()->isGrounded(); }
    Vector3 feet() const { return player->transform().position(); }

    ScriptedInput* keys = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    playercontroller* walker = nullptr;
};

} // namespace sh::testing
