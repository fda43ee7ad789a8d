#pragma once
// A headless world with the input system on the scripted backend and small, known bindings,
// so tests do not move when the shipped assets/input.json is retuned.
#include "platform/input.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/test_world.h"

namespace sh::testing {

inline constexpr std::string_view testBindings = R"({
  "axes": {
    "Horizontal": {"negative": ["A"], "positive": ["D"], "analog": ["LeftStickX"],
                   "gravity": 2, "sensitivity": 5, "dead": 0.2, "snap": true},
    "Look": {"analog": [{"source": "MouseX", "scale": 0.5}, "RightStickX"], "dead": 0.2},
    "Jump": {"positive": ["Space"], "gravity": 10, "sensitivity": 10}
  },
  "buttons": {
    "Jump": ["Space", "PadA"],
    "Fire1": ["Mouse0", "RightTrigger"]
  }
})";

class InputWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        input = &world->module<InputSystem>();
        ASSERT_TRUE(input->loadBindingsText(testBindings, "test bindings"));
        scripted = input->scripted();
        ASSERT_NE(scripted, nullptr);
    }
    InputSystem* input = nullptr;
    ScriptedInput* scripted = nullptr;
};

} // namespace sh::testing
