#pragma once
// The device backend on SDL2: keyboard, mouse, touch screen and game controllers (plugged in
// and out at any time), and the window's close button. Needs no window of its own: the events
// subsystem runs headless, and the window, once there is one, feeds the same queue.
#include "runtime/input/input_backend.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>

struct _SDL_GameController;
union SDL_Event;

namespace sh {

class SdlInput : public InputBackend {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool ready() const { return ready_; }
    void poll(RawInput& state, const PollContext& context) override;
    void setCursorLocked(bool locked) override;
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    struct Controller {
        _SDL_GameController* handle = nullptr;
        std::array<float, padAxisCount> axes{};
        std::bitset<padButtonCount> buttons;
    };
    void handle(const SDL_Event& event, RawInput& state);
    void addController(int deviceIndex);
    void removeController(std::int32_t instanceId);
    int fingerFor(std::int64_t touchId, std::int64_t fingerId, bool allocate);

    bool ready_ = false;
    bool locked_ = false;
    // SDL says a window's size only when it changes: a window opened at any size but the
    // state's default would have its clicks read against the wrong layout until then.
    bool windowSizeRead_ = false;
    std::map<std::int32_t, Controller> controllers_;               // by joystick instance id
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_; // (touch device, finger) -> our id
    // A press and its release inside one poll: the release waits for the next one, so the
    // frame of the press still sees it held.
    std::bitset<keyCodeCount> keysDownNow_, keysUpLater_;
    std::bitset<mouseButtonCount> mouseDownNow_, mouseUpLater_;
    // Further whole clicks of a button inside one poll (a player tapping fast at a low frame
    // rate): each is handed on later as a press frame and a release frame of its own, so a
    // tap-to-fill bar gets every tap. `mouseHeldLater_`: the last of them is still down.
    std::array<int, mouseButtonCount> mouseClicksLater_{};
    std::bitset<mouseButtonCount> mouseHeldLater_;
};

} // namespace sh
