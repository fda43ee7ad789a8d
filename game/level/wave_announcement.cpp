// The HUD's word that a new wave has begun: without it the counters just change and the new
// targets appear unannounced.
#include "game/level/ui_controller.h"

#include <string>

namespace sh {

namespace {
constexpr float announcementSeconds = 2.5f;
}

void UIController::announceWave(int number) {
    Text* shown = waveAnnouncement.get();
    if (!shown) return;
    shown->setPattern("第 {0} 波", {std::to_string(number)});
    shown->gameObject().setActive(true);
    // A wave cleared at once after the last one restarts the moment rather than cutting it short.
    cancelInvoke("hideWaveAnnouncement");
    invoke("hideWaveAnnouncement", announcementSeconds);
}

void UIController::hideWaveAnnouncement() {
    if (Text* shown = waveAnnouncement.get()) shown->gameObject().setActive(false);
}

} // namespace sh
