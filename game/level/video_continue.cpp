#include "game/level/video_continue.h"

#include "platform/publisher.h"

namespace sh {

void VideoContinue::reflect(Reflection<VideoContinue>& r) {
    r.field("ui", &VideoContinue::ui).method("Watch", &VideoContinue::Watch);
}
SH_REFLECT(VideoContinue);

void VideoContinue::Watch() {
    if (waiting_) return;
    if (!ui) {
        Log::error(name() + ": VideoContinue has no UIController to continue");
        return;
    }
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
