#pragma once
// Sound through OpenAL Soft: a pool of sources reused between voices and one buffer per
// clip, uploaded on the clip's first play and kept while the clip lives.
#include "runtime/audio/audio_device.h"

#include <AL/alc.h>

#include <map>
#include <vector>

namespace sh {

class OpenAlDevice : public AudioDevice {
public:
    // Opens `deviceName` (empty: the default device); null, with `why`, when it cannot.
    static std::unique_ptr<OpenAlDevice> open(const std::string& deviceName, std::string& why);
    ~OpenAlDevice() override;

    std::string_view name() const override { return "openal"; }
    int start(const std::shared_ptr<const AudioClip>& clip, const std::string& sourceName,
              const VoiceParams& params) override;
    void update(int voice, const VoiceParams& params) override;
    void setPaused(int voice, bool paused) override;
    void stop(int voice) override;
    void setListener(const ListenerParams& listener) override;

    static constexpr std::size_t maxSources = 32;

private:
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void dropExpiredBuffers();
    void apply(unsigned source, const VoiceParams& params);
    bool check(const char* what, const std::string& clipName);

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<unsigned> freeSources_;
    std::size_t sourceCount_ = 0;
    std::map<int, unsigned> voices_; // voice -> source
    std::map<const AudioClip*, CachedBuffer> buffers_;
    int nextVoice_ = 0;
    bool warnedFull_ = false;
};

} // namespace sh
