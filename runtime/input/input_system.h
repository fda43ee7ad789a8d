#pragma once
// The world's input: polls its backend once per frame in the input stage, then works out
// touches, key edges and virtual axes and buttons, so every fixedUpdate and update of the frame
// reads the same state. Headless runs use ScriptedInput; a windowed app selects SdlInput.
#include "runtime/input/input_backend.h"
#include "runtime/input/input_recorder.h"
#include "runtime/input/touch_tracker.h"
#include "runtime/input/virtual_inputs.h"
#include "runtime/scene/world_module.h"

#include <filesystem>
#include <memory>

namespace sh {

class World;
class ScriptedInput;

class InputSystem : public WorldModule {
public:
    // Starts on ScriptedInput and the bindings in <assets>/input.json.
    explicit InputSystem(World& world);
    ~InputSystem() override;

    void useBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& backend() { return *backend_; }
    ScriptedInput* scripted(); // the backend, when it is the scripted one

    // Replaces the bindings with the file's. False, with an error line naming the file and the
    // JSON path at fault, when it is missing or malformed; the bindings in use are then kept.
    bool loadBindings(const std::filesystem::path& file);
    bool loadBindingsText(std::string_view text, const std::string& name);
    // The shipped bindings; the player's changes stored under "Bindings" are laid over them.
    void setBindings(InputBindings bindings);
    const InputBindings& shippedBindings() const { return base_; }
    const InputBindings& bindings() { return virtual_.bindings(); }

    // Every polled frame's device state goes to the recorder from now on.
    void recordTo(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

    // The frame's state, for the Input calls.
    const RawInput& state() const { return state_; }
    const RawInput& previous() const { return previous_; }
    const std::vector<Touch>& touches() const { return tracker_.touches(); }
    VirtualInputs& virtualInputs() { return virtual_; }
    bool mouseAsFinger() const { return mouseAsFinger_; }
    void setMouseAsFinger(bool on);
    bool quitRequested() const { return quit_; }
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked);
    bool mouseButtonsToGame() const { return mouseToGame_; }
    void setMouseButtonsToGame(bool on);
    bool gameInputSuspended() const { return suspended_; }
    void setGameInputSuspended(bool suspended) { suspended_ = suspended; }

    // The input stage; called by the world at the start of every frame.
    void poll();

private:
    RawInput forGame() const;
    // Reads "Bindings" again when the settings changed since the last look.
    void followStoredBindings();
    void useStoredBindings();
    InputBindings base_;
    std::uint64_t settingsSeen_ = ~std::uint64_t{0};
    std::string stored_; // the stored text in use
    World& world_;
    std::unique_ptr<InputBackend> backend_;
    std::unique_ptr<InputRecorder> recorder_;
    RawInput state_;
    RawInput previous_;
    TouchTracker tracker_;
    VirtualInputs virtual_;
    bool mouseAsFinger_ = false;
    bool mouseFingerDown_ = false;
    bool quit_ = false;
    bool cursorLocked_ = false;
    bool mouseToGame_ = true;
    bool suspended_ = false;
    // Buttons held when the game got the mouse back: kept from it until released.
    decltype(RawInput::mouseButtons) heldBack_;
};

} // namespace sh
