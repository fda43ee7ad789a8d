#pragma once
// The menu's sound switch, kept in the "Sounds" setting ("True" on, "False" off). A player who
// never touched it hears the game: the switch stores "True" the first time it wakes. Off
// silences every sound through the master volume.
#include "platform/engine.h"
#include "platform/ui.h"

#include <cstdint>
#include <string>

namespace sh {

class SoundToggle final : public Behaviour {
public:
    static constexpr const char* key = "Sounds";

    Ref<Text> label;
    std::string onText = "声音:开";
    std::string offText = "声音:关";

    void Toggle();
    static bool on();

    void awake() override;
    void update() override;

    static void reflect(Reflection<SoundToggle>& r);

private:
    void apply();
    std::uint64_t seen_ = 0;
};

} // namespace sh
