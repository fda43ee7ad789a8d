#include "runtime/input/input_recorder.h"

#include "platform/engine/log.h"
#include "runtime/input/input_state_json.h"

#include <nlohmann/json.hpp>

namespace sh {
namespace {

// Held state apart from where the mouse rests: when none of it is set, the frame is idle.
bool atRest(const RawInput& s) {
    RawInput rest;
    rest.mousePosition = s.mousePosition;
    rest.screenSize = s.screenSize;
    return s == rest;
}

} // namespace

InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out, std::string name)
    : out_(std::move(out)), name_(std::move(name)) {}

void InputRecorder::record(long frame, const RawInput& state) {
    if (failed_) return;
    RawInput held = state;
    held.beginFrame();
    RawInput lastHeld = last_;
    lastHeld.beginFrame();
    bool changed = held != lastHeld;
    last_ = state;
    if (!changed && atRest(state)) return;
    nlohmann::json line = {{"frame", frame}, {"state", stateToJson(state)}};
    // Flushed line by line, so a run that is killed still leaves its input behind.
    *out_ << line.dump() << '\n' << std::flush;
    if (!*out_) {
        failed_ = true;
        Log::error("input: cannot write the recording " + name_ + "; recording stopped");
    }
}

} // namespace sh
