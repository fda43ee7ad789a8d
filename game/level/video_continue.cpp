#include "game/level/video_continue.h"

#include "game/level/levels_controller.h"
#include "platform/publisher.h"

namespace sh {

void VideoContinue::reflect(Reflection<VideoContinue>& r) {
    r.field("ui", &VideoContinue::ui).field("button", &VideoContinue::button).method("Watch", &VideoContinue::Watch);
}
SH_REFLECT(VideoContinue);

bool VideoContinue::levelCanContinue() const {
    const LevelsController* level = ui ? ui->_levelController.get() : nullptr;
    return level && level->canContinue();
}

// The component sits on the game-over dialog, so this runs each time the dialog opens.
void VideoContinue::onEnable() {
    if (GameObject* b = button.get()) b->setActive(levelCanContinue());
}

void VideoContinue::Watch() {
    if (waiting_) return;
    if (!ui) {
        Log::error(name() + ": VideoContinue has no UIController to continue");
        return;
    }
    if (!levelCanContinue()) return;
    waiting_ = true;
    Ref<VideoContinue> self = this;
    PublisherBridge::instance().adEvent(static_cast<int>(PublisherAdKind::RewardedVideo), [self] {
        if (VideoContinue* alive = self.get()) alive->videoDone();
    });
}

void VideoContinue::videoDone() {
    waiting_ = false;
    if (!ui) return;
    // The continue itself leaves game time alone; the game over stopped it, so it is started
    // here, before the level's clock is wound up again.
    Time::setTimeScale(1);
    ui->OnVideoComplete();
}

} // namespace sh
