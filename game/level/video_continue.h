#pragma once
// The game-over dialog's "watch a video to go on": the publisher plays its rewarded video, and
// when it reports the video done the game, frozen at game over, runs again and the level
// continues with a fresh clock. A press while a video is under way changes nothing. Where the
// level can no longer be won (its waves are all counted) the dialog offers no video.
#include "game/level/ui_controller.h"
#include "platform/engine.h"

namespace sh {

class VideoContinue final : public Behaviour {
public:
    Ref<UIController> ui;
    Ref<GameObject> button; // the watch-video button, shown only while a continue can help

    void onEnable() override;
    void Watch();
    bool waiting() const { return waiting_; }

    static void reflect(Reflection<VideoContinue>& r);

private:
    void videoDone();
    bool levelCanContinue() const;
    bool waiting_ = false;
};

} // namespace sh
