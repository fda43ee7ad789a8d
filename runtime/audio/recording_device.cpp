/*
 * Keeps a history of plays and stops beside a map of live voices, which update() and setPaused()
 * change and stop() removes from.
 */
#include "runtime/audio/recording_device.h"

namespace sh {

int RecordingDevice::start(const std::shared_ptr<const AudioClip>& clip, const std::string& sourceName,
                           const VoiceParams& params) {
    int voice = nextVoice_++;
    plays_.push_back({voice, clip->name(), sourceName, params});
    voices_[voice] = {clip->name(), sourceName, params, false};
    return voice;
}

void RecordingDevice::update(int voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void RecordingDevice::setPaused(int voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void RecordingDevice::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    stops_.push_back(it->second.clip);
    voices_.erase(it);
}

// Only the history goes. Live voices and the number counter stay, so a voice started earlier still
// adds its name to stops() when it ends.
void RecordingDevice::clear() {
    plays_.clear();
    stops_.clear();
}

} // namespace sh
