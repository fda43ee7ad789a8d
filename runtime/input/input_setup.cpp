/*
 * Chooses where a world's input comes from and whether it is recorded. Whatever can fail, loading
 * scripts and opening the recording, is done first; only then does the InputSystem get its backend
 * and recorder.
 */
#include "runtime/input/input_setup.h"

#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/input/sdl_input.h"
#include "runtime/scene/world.h"

#include <fstream>

namespace sh {

bool setUpInput(World& world, const InputSetup& setup, std::string& why) {
    std::vector<InputScript> scripts;
    for (const auto* file : {&setup.replay, &setup.script}) {
        if (file->empty()) continue;
        InputScript script;
        if (!InputScript::load(*file, script, why)) return false;
        scripts.push_back(std::move(script));
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!setup.record.empty()) {
        // Opening truncates the file, so it comes after the scripts are loaded: a bad script
        // returns before an older recording is wiped.
        auto out = std::make_unique<std::ofstream>(setup.record, std::ios::binary | std::ios::trunc);
        if (!*out) {
            why = setup.record.string() + ": cannot write the recording";
            return false;
        }
        recorder = std::make_unique<InputRecorder>(std::move(out), setup.record.string());
    }

    // Nothing below returns false, which keeps the world unchanged on failure.
    InputSystem& input = world.module<InputSystem>();
    // A replay or script stands in for the player, window or not.
    if (setup.window && scripts.empty()) {
        input.useBackend(std::make_unique<SdlInput>());
    } else {
        auto scripted = std::make_unique<ScriptedInput>();
        // The replay, if given, is added before the script; both can play in one run.
        for (const auto& s : scripts) scripted->play(s);
        input.useBackend(std::move(scripted));
    }
    if (recorder) input.recordTo(std::move(recorder));
    return true;
}

} // namespace sh
