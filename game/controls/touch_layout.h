#pragma once
// Shows the on-screen controls or not. The player's "TouchLayout" setting decides: "On" shows
// them, "Off" hides them, and "Auto" (or nothing stored) leaves it to the device: shown on a
// touch screen, with the saved "TouchControls" overriding that either way (1 shows them, 0
// hides them). The kit's keyboard, mouse and controller bindings work whether they show or not.
//
// With `controls` set the component sits outside them and follows the setting as it changes
// (from the settings panel, mid-level); without, it decides once for its own object.
#include "platform/engine.h"

#include <cstdint>

namespace sh {

class TouchLayout final : public Behaviour {
public:
    static constexpr const char* settingsKey = "TouchLayout";
    Ref<GameObject> controls;

    // Whether the on-screen controls show, as the settings and the device stand now.
    static bool shows();

    void awake() override;
    void update() override;
    static void reflect(Reflection<TouchLayout>& r);

private:
    void apply();
    std::uint64_t seen_ = 0;
    bool decided_ = false, shown_ = false;
};

} // namespace sh
