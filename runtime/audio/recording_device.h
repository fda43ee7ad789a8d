#pragma once
// A device for tests: it keeps every play and stop, and the current state of each voice,
// so a test can check what would have been heard and from where.
#include "runtime/audio/audio_device.h"

#include <map>
#include <vector>

namespace sh {

struct RecordedPlay {
    int voice;
    std::string clip;   // the clip's name
    std::string source; // the source object's name
    VoiceParams params; // as started
};

struct RecordedVoice {
    std::string clip;
    std::string source;
    VoiceParams params; // as last updated
    bool paused = false;
};

class RecordingDevice : public AudioDevice {
public:
    std::string_view name() const override { return "recording"; }
    int start(const std::shared_ptr<const AudioClip>& clip, const std::string& sourceName,
              const VoiceParams& params) override;
    void update(int voice, const VoiceParams& params) override;
    void setPaused(int voice, bool paused) override;
    void stop(int voice) override;
    void setListener(const ListenerParams& listener) override { listener_ = listener; }

    const std::vector<RecordedPlay>& plays() const { return plays_; }
    // Clip names in the order their voices stopped (ended, or were stopped).
    const std::vector<std::string>& stops() const { return stops_; }
    const std::map<int, RecordedVoice>& voices() const { return voices_; }
    const ListenerParams& listener() const { return listener_; }
    void clear();

private:
    int nextVoice_ = 0;
    std::vector<RecordedPlay> plays_;
    std::vector<std::string> stops_;
    std::map<int, RecordedVoice> voices_;
    ListenerParams listener_;
};

} // namespace sh
