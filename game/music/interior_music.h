#pragma once
// Says which track an interior plays: it sits on the interior's root in its template, so a
// level plays the music of the interior its file puts it in, and a new interior picks its own.
#include "platform/engine.h"

#include <string>

namespace sh {

class InteriorMusic final : public Behaviour {
public:
    std::string track; // a clip recipe: "synth:music_office"

    // The interior that went live last and is live still; null when none is.
    static InteriorMusic* current();

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflection<InteriorMusic>& r);
};

} // namespace sh
