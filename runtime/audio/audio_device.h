#pragma once
// What the audio system asks of an output: start, steer and stop voices, and place the
// listener. The system keeps the playback clock itself, so every backend agrees on when a
// clip ends.
#include "platform/media/audio.h"

#include <memory>
#include <string>
#include <string_view>

namespace sh {

struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    Vector3 position{0, 0, 0}; // world position of the source
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool loop = false;
};

struct ListenerParams {
    Vector3 position{0, 0, 0};
    Vector3 forward = worldForward;
    Vector3 up = worldUp;
    float volume = 1;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;
    // A voice id for the started clip, or -1 when the device has no voice left.
    virtual int start(const std::shared_ptr<const AudioClip>& clip, const std::string& sourceName,
                      const VoiceParams& params) = 0;
    virtual void update(int voice, const VoiceParams& params) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void stop(int voice) = 0;
    virtual void setListener(const ListenerParams& listener) = 0;
    // False for a device that plays into nothing: what is made only to be heard can wait.
    virtual bool audible() const { return true; }
};

} // namespace sh
