#pragma once
// The bot on a controller alone. Its taps become the UI's own navigation: the D-pad walks the
// focus to the control it wants and A presses it, as a person on a sofa does. In a level the
// input block the bot's hands write is read back and played on the sticks, triggers and
// buttons instead (the block itself is switched off), so the game hears nothing but the pad.
#include "kit/autoplay/pad_device.h"
#include "platform/engine.h"

#include <memory>

namespace sh {

class FpInputBlock;
class PlayerYawLook;

class PadPilot {
public:
    explicit PadPilot(std::unique_ptr<PadDevice> device) : device_(std::move(device)) {}

    // Takes the control at `object` as the next to press; false when a finger could not reach
    // it now (covered, hidden, switched off). The presses follow over the coming frames.
    bool reach(const GameObject& object);
    // Once a frame: lets go of last frame's press, then one more step toward the wanted control.
    void step();
    // A frame of play from the block the bot wrote; `look` turns the view's wanted degrees into
    // a stick's push.
    void play(FpInputBlock& block, PlayerYawLook& look);
    // One press of a button ("PadStart") on the next step, as a person pauses a level.
    void press(const char* button) { pending_ = button; }
    // Sticks and triggers back to rest and the play buttons up (a dialog came up).
    void rest();

private:
    void tap(const char* button);
    void hold(const char* button, bool down);
    std::unique_ptr<PadDevice> device_;
    Ref<GameObject> goal_;
    const char* tapped_ = nullptr; // a button pressed last frame, let go this frame
    const char* pending_ = nullptr; // a button to press on the next step
    int tries_ = 0;
    bool playing_ = false;
};

} // namespace sh
