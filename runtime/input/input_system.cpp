#include "runtime/input/input_system.h"

#include "platform/engine/log.h"
#include "runtime/core/text_file.h"
#include "runtime/input/input_script.h"
#include "platform/settings.h"
#include "runtime/input/scripted_input.h"
#include "runtime/input/stored_bindings.h"
#include "runtime/settings/settings_store.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/world.h"

#include <fstream>
#include <sstream>

namespace sh {

InputSystem::InputSystem(World& world) : world_(world), backend_(std::make_unique<ScriptedInput>()) {
    setBindings(InputBindings::builtIn());
    auto file = assetsRoot() / "input.json";
    if (std::filesystem::exists(file))
        loadBindings(file);
    else
        Log::warning("input: no " + file.string() + "; using the built-in bindings");
    world_.stages.input.push_back([this] { poll(); });
}

InputSystem::~InputSystem() = default;

void InputSystem::useBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<ScriptedInput>();
    backend_->setCursorLocked(cursorLocked_);
}

ScriptedInput* InputSystem::scripted() { return dynamic_cast<ScriptedInput*>(backend_.get()); }

bool InputSystem::loadBindings(const std::filesystem::path& file) {
    std::string text, why;
    if (!readTextFile(file, text, why)) {
        Log::error("input: " + file.string() + ": " + why + "; the bindings in use are kept");
        return false;
    }
    return loadBindingsText(text, file.string());
}

bool InputSystem::loadBindingsText(std::string_view text, const std::string& name) {
    InputBindings parsed;
    std::string why;
    if (!InputBindings::parse(text, name, parsed, why)) {
        Log::error("input: " + why + "; the bindings in use are kept");
        return false;
    }
    setBindings(std::move(parsed));
    return true;
}

void InputSystem::setBindings(InputBindings bindings) {
    base_ = std::move(bindings);
    mouseAsFinger_ = base_.mouseAsFinger;
    if (hasSettingsStore()) {
        settingsSeen_ = Settings::changeCount();
        stored_ = Settings::getString(bindingsSettingKey);
    }
    useStoredBindings();
}

void InputSystem::followStoredBindings() {
    // Whoever changes a binding just writes the setting; it is in use from the next poll.
    if (!hasSettingsStore() || Settings::changeCount() == settingsSeen_) return;
    settingsSeen_ = Settings::changeCount();
    std::string text = Settings::getString(bindingsSettingKey);
    if (text == stored_) return;
    stored_ = std::move(text);
    useStoredBindings();
}

void InputSystem::useStoredBindings() {
    if (stored_.empty()) return virtual_.setBindings(base_);
    InputBindings mine;
    std::string why;
    if (applyStoredBindings(base_, stored_, mine, why)) return virtual_.setBindings(std::move(mine));
    // Said once per stored value: it is read again only when it changes.
    Log::error("settings: \"" + std::string(bindingsSettingKey) + "\": " + why + "; the shipped bindings are used");
    virtual_.setBindings(base_);
}

void InputSystem::setMouseAsFinger(bool on) { mouseAsFinger_ = on; }

void InputSystem::setCursorLocked(bool locked) {
    if (locked == cursorLocked_) return;
    cursorLocked_ = locked;
    backend_->setCursorLocked(locked);
}

void InputSystem::setMouseButtonsToGame(bool on) {
    if (on && !mouseToGame_) heldBack_ = state_.mouseButtons;
    mouseToGame_ = on;
}

// The device state the virtual inputs are worked out from: the mouse's buttons and movement
// only while the game has the mouse (a free pointer on its way to a button must not swing the
// view).
RawInput InputSystem::forGame() const {
    RawInput game = state_;
    if (!mouseToGame_) {
        game.mouseButtons.reset();
        game.mouseDelta = {0, 0};
    } else
        game.mouseButtons &= ~heldBack_;
    return game;
}

void InputSystem::poll() {
    followStoredBindings();
    previous_ = state_;
    state_.beginFrame();
    backend_->poll(state_, {world_.clock.frameCount, world_.clock.unscaledTime});
    if (recorder_) recorder_->record(world_.clock.frameCount, state_);
    if (state_.quit) quit_ = true;
    // Taps reach the UI from here rather than from the script, so a replay taps the same.
    for (const auto& path : state_.taps) {
        const TapHandler& handler = InputScript::tapHandler();
        if (!handler)
            Log::error("no UI to tap " + path);
        else if (!handler(path))
            Log::error("nothing to tap at " + path);
    }

    // Mouse as finger 0: pressed, dragged and released like a touch, after the real fingers.
    std::vector<FingerEvent> fingers = state_.fingers;
    bool held = mouseAsFinger_ && state_.mouseButtons[0];
    if (held && !mouseFingerDown_)
        fingers.push_back({0, TouchPhase::Began, state_.mousePosition});
    else if (held && state_.mousePosition != previous_.mousePosition)
        fingers.push_back({0, TouchPhase::Moved, state_.mousePosition});
    else if (!held && mouseFingerDown_)
        fingers.push_back({0, TouchPhase::Ended, state_.mousePosition});
    mouseFingerDown_ = held;

    tracker_.update(fingers, world_.clock.unscaledTime);
    heldBack_ &= state_.mouseButtons;
    const float dt = static_cast<float>(world_.clock.unscaledDeltaTime);
    // Under a dialog only "Pause" (which closes the pause dialog again) and "Cancel" (the back
    // key) hear the devices; nothing else walks, fires or crouches.
    static const std::set<std::string, std::less<>> dialogButtons{"Pause", "Cancel"};
    const bool plain = mouseToGame_ && heldBack_.none();
    if (suspended_)
        virtual_.update(plain ? state_ : forGame(), dt, dialogButtons);
    else
        virtual_.update(plain ? state_ : forGame(), dt);
}

} // namespace sh
