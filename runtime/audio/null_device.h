#pragma once
// No output at all: headless runs, and machines where no sound device opens. Voices still
// exist, so the system's playback clock (and game code waiting on it) runs as usual.
#include "runtime/audio/audio_device.h"

namespace sh {

class NullDevice : public AudioDevice {
public:
    std::string_view name() const override { return "null"; }
    int start(const std::shared_ptr<const AudioClip>&, const std::string&, const VoiceParams&) override {
        return nextVoice_++;
    }
    void update(int, const VoiceParams&) override {}
    void setPaused(int, bool) override {}
    void stop(int) override {}
    void setListener(const ListenerParams&) override {}
    bool audible() const override { return false; }

private:
    int nextVoice_ = 0;
};

} // namespace sh
