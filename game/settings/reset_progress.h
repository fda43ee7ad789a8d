#pragma once
// "Reset progress" in the settings: asks first; yes deletes every stored key (progress and
// settings alike, as the level controller's wipe does) and starts the game again from its first
// screen, so the consent and the menu's first-run set-up come round again as on a new device.
#include "platform/engine.h"

namespace sh {

class ResetProgress final : public Behaviour {
public:
    Ref<GameObject> confirmDialog;

    void Ask();
    void No();
    void Yes();
    void startOver(); // the first screen, as on a new device

    static void reflect(Reflection<ResetProgress>& r);
};

} // namespace sh
