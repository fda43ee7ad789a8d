#pragma once
// Writes the device state of a run as JSON lines, {"frame": N, "state": {...}}: a line for every
// frame with input held or happening, and one for the frame it all stops, so a replay through
// ScriptedInput sets exactly the same state on every frame.
#include "runtime/input/raw_input.h"

#include <memory>
#include <ostream>
#include <string>

namespace sh {

class InputRecorder {
public:
    InputRecorder(std::unique_ptr<std::ostream> out, std::string name);
    void record(long frame, const RawInput& state);

private:
    std::unique_ptr<std::ostream> out_;
    std::string name_;
    RawInput last_;
    bool failed_ = false;
};

} // namespace sh
