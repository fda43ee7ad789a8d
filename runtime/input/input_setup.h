#pragma once
// How a run takes its input, from the command line: live devices or a headless script, and
// whether to record it. Files are read and checked before the first frame, so a bad script
// stops the run at start-up rather than halfway through.
#include <filesystem>
#include <string>

namespace sh {

class World;

struct InputSetup {
    bool window = false;          // live devices through SDL; otherwise the scripted backend
    std::filesystem::path record; // --record FILE
    std::filesystem::path replay; // --replay FILE, a recording
    std::filesystem::path script; // --script FILE, hand-written actions
};

// False, with `why` naming the file (and for scripts the line and field), when a file cannot be
// read, is malformed or cannot be written; nothing is changed then.
bool setUpInput(World& world, const InputSetup& setup, std::string& why);

} // namespace sh
