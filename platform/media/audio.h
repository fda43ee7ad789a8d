#pragma once
// Sound for game code: clips of PCM samples, sources that play them from scene objects, and
// the listener that hears them. Playback runs on real time, so pausing the game (time scale 0)
// leaves sounds that already play running; the listener's pause stops them all.
#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sh {

enum class SampleFormat { Pcm16, Float32 };

// Interleaved PCM, mono or stereo. A scene field `Asset<AudioClip>` takes a recipe such as
// "synth:glass_break".
class AudioClip {
public:
    static constexpr std::string_view assetKind = "clip";

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), rate_(std::max(sampleRate, 1)),
          format_(SampleFormat::Float32), float_(std::move(samples)) {
        float_.resize(float_.size() - float_.size() % channels_); // no half frame at the end
    }
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
        : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), rate_(std::max(sampleRate, 1)),
          format_(SampleFormat::Pcm16), pcm16_(std::move(samples)) {
        pcm16_.resize(pcm16_.size() - pcm16_.size() % channels_);
    }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return rate_; }
    SampleFormat format() const { return format_; }
    // Samples per channel.
    std::size_t frames() const { return sampleCount() / channels_; }
    std::size_t sampleCount() const { return format_ == SampleFormat::Pcm16 ? pcm16_.size() : float_.size(); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(rate_); }

    // The stored samples; the span of the other format is empty.
    std::span<const float> floatSamples() const { return float_; }
    std::span<const std::int16_t> pcm16Samples() const { return pcm16_; }
    // One interleaved sample as a float in [-1, 1] whatever the format.
    float sample(std::size_t index) const {
        return format_ == SampleFormat::Pcm16 ? static_cast<float>(pcm16_[index]) / 32768.0f : float_[index];
    }

private:
    std::string name_;
    int channels_;
    int rate_;
    SampleFormat format_;
    std::vector<float> float_;
    std::vector<std::int16_t> pcm16_;
};

// Which volume of the player's mix a source answers to, besides the master volume.
enum class AudioGroup { Effects, Music };
std::span<const EnumEntry> enumEntries(AudioGroup*);

// Plays clips from its object's world position, which it follows every frame. What is heard
// is its volume times its group's volume, the master volume and the sound switch.
class AudioSource final : public Behaviour {
public:
    Asset<AudioClip> clip;
    float volume = 1; // 0..1
    AudioGroup group = AudioGroup::Effects;
    float pitch = 1;  // playback speed; 2 is an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true; // starts `clip` when the source goes live
    float spatialBlend = 0;  // 0: heard the same everywhere (2D), 1: placed in the world (3D)
    float minDistance = 1;   // 3D: full volume up to here, then fades with distance
    float maxDistance = 500; // 3D: no further fading beyond here

    // Starts `clip` from the beginning (a clip already playing restarts).
    void play();
    // Plays `clip` once beside whatever plays, at volume * volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot of this source.
    void stop();
    void pause();
    void unPause();
    // The clip started by play() is under way and not paused.
    bool isPlaying() const;
    // Seconds into the clip started by play(); 0 when none plays.
    float time() const;

    // A temporary 3D source at `position` that plays `clip` once and then goes away.
    static void playClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1);

    static void reflect(Reflection<AudioSource>& r);
    void onEnable() override;
    void onDisable() override;

private:
    bool canPlay(const char* what) const;
};

// Where the game is heard from: the listener follows its object's transform. One is used at
// a time, the first to go live; with none, sound is heard from the world's origin.
class AudioListener final : public Behaviour {
public:
    // The listener's own volume 0..1 and a pause of every sound, kept across scenes. The
    // player's volumes and sound switch are settings the mix reads; this volume comes on top
    // of them and is the game code's own.
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
    // Whether what plays reaches a sound device: false in a headless run or where no device
    // opened, so a sound made only to be heard (a music track) need not be made at all.
    static bool audible();

    static void reflect(Reflection<AudioListener>& r);
    void onEnable() override;
    void onDisable() override;
};

} // namespace sh
