#pragma once
// The world's sound: the output device, every voice that plays and its playback clock.
// Voices advance on real time (unscaled), so a paused game (time scale 0) keeps its sounds;
// once a frame, after lateUpdate, sources and the listener hand their positions to the device.
#include "runtime/audio/audio_device.h"
#include "runtime/audio/audio_mix.h"
#include "runtime/scene/world_module.h"

#include "platform/engine/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sh {

class RecordingDevice;

enum class AudioBackend {
    Null,      // no output; the default, and what headless runs use
    Recording, // no output; keeps every play for tests
    OpenAl,    // the sound card; falls back to Null when no device opens
};

class AudioSystem final : public WorldModule {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The backend audio systems created from now on open. The game calls this at start-up,
    // before its World: OpenAl for a normal run, Null under --headless.
    static void setDefaultBackend(AudioBackend backend, std::string deviceName = {});
    // Switches this world's output now; whatever plays is stopped first.
    void useBackend(AudioBackend backend, std::string deviceName = {});
    AudioDevice& device() { return *device_; }
    RecordingDevice* recording();

    // For the audio components.
    void play(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main);
    void stop(const AudioSource& source);
    void setPaused(const AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    double time(const AudioSource& source) const;
    void markTemporary(AudioSource& source);
    void listenerLive(AudioListener& listener);
    void listenerGone(AudioListener& listener);

    std::size_t voiceCount() const { return voices_.size(); }
    // The player's volumes as last read from the settings; read again once a frame, and before
    // a sound starts, whenever the settings changed.
    const AudioMix& mix() const { return mix_; }

private:
    struct Voice {
        ObjectHandle source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool main = false; // started by play(), not a one-shot
        bool paused = false;
        bool devicePaused = false;
        double time = 0;
        int deviceVoice = -1;
    };
    VoiceParams paramsOf(const AudioSource& source, const Voice& voice) const;
    void tick();
    void readMixIfChanged();
    void endVoice(Voice& voice);
    void stopAll();

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioSource>> temporaries_;
    std::vector<Ref<AudioListener>> listeners_;
    AudioMix mix_;
    std::uint64_t mixChanges_ = 0;
};

} // namespace sh
