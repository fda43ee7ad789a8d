#pragma once
// The menu's sound switch, kept in the "Sounds" setting ("True" on, "False" off). A player who
// never touched it hears the game: the switch stores "True" the first time it wakes. The mix
// reads the setting, so off silences every sound; the switch only writes it and shows it, and
// its label follows the setting whoever writes it.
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
    // As the mix hears it: off only when the setting reads exactly "False".
    static bool on();

    void awake() override;
    void update() override;

    static void reflect(Reflection<SoundToggle>& r);

private:
    void showLabel();
    std::uint64_t shownChanges_ = 0;
};

} // namespace sh
