/*
 * Keeps the list of playing voices and drives the output device from it. play() asks the device
 * for a voice and appends an entry; tick(), hooked to the world's render stage, advances the
 * entry's own clock, pushes fresh parameters to the device and removes what has ended. That clock,
 * not the device, decides when a sound is over, so a voice the device refused (deviceVoice -1)
 * still runs its full length. Sources are held by handle and looked up again at each tick, so a
 * destroyed source ends its voices there.
 */
#include "runtime/audio/audio_system.h"

#include "runtime/audio/null_device.h"
#include "runtime/audio/openal_device.h"
#include "runtime/audio/recording_device.h"
#include "runtime/scene/world.h"

#include "platform/settings.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

struct BackendChoice {
    AudioBackend backend = AudioBackend::Null;
    std::string deviceName;
};

// Built on first use and shared by the process. A change here does not touch systems that already
// exist.
BackendChoice& defaultChoice() {
    static BackendChoice choice;
    return choice;
}

// Never returns null, so the rest of the class uses device_ without a check.
std::unique_ptr<AudioDevice> openBackend(AudioBackend backend, const std::string& deviceName) {
    switch (backend) {
    case AudioBackend::Recording:
        return std::make_unique<RecordingDevice>();
    case AudioBackend::OpenAl: {
        std::string why;
        if (auto device = OpenAlDevice::open(deviceName, why)) return device;
        // Not an error: a machine without sound plays the game silently.
        Log::info("no audio device (" + why + "); sound is off");
        return std::make_unique<NullDevice>();
    }
    case AudioBackend::Null:
        break;
    }
    return std::make_unique<NullDevice>();
}

} // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
    // The count is read before the values: a change landing in between leaves the count behind,
    // and the next check reads the mix again instead of missing it.
    mixChanges_ = Settings::changeCount();
    mix_ = AudioMix::fromSettings();
    const BackendChoice& choice = defaultChoice();
    device_ = openBackend(choice.backend, choice.deviceName);
    // The callback holds a bare this, so the system has to live as long as the world runs its
    // render stage.
    world_.stages.render.push_back([this] { tick(); });
}

// The body runs before the members go, so device_ is still there to stop the voices.
AudioSystem::~AudioSystem() { stopAll(); }

void AudioSystem::setDefaultBackend(AudioBackend backend, std::string deviceName) {
    defaultChoice() = {backend, std::move(deviceName)};
}

void AudioSystem::useBackend(AudioBackend backend, std::string deviceName) {
    // Voice numbers mean something only to the device that issued them, so none may outlive it.
    stopAll();
    device_.reset(); // one OpenAL context at a time
    device_ = openBackend(backend, deviceName);
}

// Null unless the recording backend is in use.
RecordingDevice* AudioSystem::recording() { return dynamic_cast<RecordingDevice*>(device_.get()); }

VoiceParams AudioSystem::paramsOf(const AudioSource& source, const Voice& voice) const {
    VoiceParams p;
    // The clamp comes before the group gain, so a large scale cannot outweigh the player's mix:
    // volume 0.8 with scale 2 clamps to 1, and a gain of 0.5 then gives 0.5.
    p.volume = std::clamp(source.volume * voice.volumeScale, 0.0f, 1.0f) * mix_.gain(source.group);
    p.pitch = source.pitch;
    p.position = source.transform().position();
    p.spatialBlend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    p.minDistance = source.minDistance;
    p.maxDistance = source.maxDistance;
    // A one-shot ignores the source's loop flag; it would otherwise never end.
    p.loop = voice.main && source.loop;
    return p;
}

void AudioSystem::readMixIfChanged() {
    const std::uint64_t changes = Settings::changeCount();
    if (changes == mixChanges_) return;
    mixChanges_ = changes;
    mix_ = AudioMix::fromSettings();
}

void AudioSystem::play(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool main) {
    if (!clip) return;
    readMixIfChanged();
    // A source has at most one main voice: a new one ends the one before, while one-shots overlap
    // freely.
    if (main)
        for (Voice& v : voices_)
            if (v.main && v.source == source.handle()) endVoice(v);
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    Voice voice;
    voice.source = source.handle();
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.main = main;
    // paramsOf() reads volumeScale and main, and clip has been moved from, so the voice is filled
    // in before this call.
    voice.deviceVoice = device_->start(voice.clip, source.gameObject().name(), paramsOf(source, voice));
    // Paused at once, or the sound would be heard until the next tick; devicePaused keeps tick()
    // from sending the same pause again.
    if (AudioListener::pause() && voice.deviceVoice >= 0) {
        device_->setPaused(voice.deviceVoice, true);
        voice.devicePaused = true;
    }
    voices_.push_back(std::move(voice));
}

// Leaves the entry in voices_, so it can be called inside a loop over them; the caller erases the
// marked entries afterwards.
void AudioSystem::endVoice(Voice& voice) {
    if (voice.deviceVoice >= 0) device_->stop(voice.deviceVoice);
    voice.deviceVoice = -1;
    voice.clip.reset(); // marks it for removal
}

void AudioSystem::stop(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.source == source.handle()) endVoice(v);
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

void AudioSystem::stopAll() {
    for (Voice& v : voices_) endVoice(v);
    voices_.clear();
}

// Sets only the wish, for one-shots too; the device hears of it at the next tick.
void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.source == source.handle()) v.paused = paused;
}

// One-shots do not count, and a paused listener does not make this false.
bool AudioSystem::isPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.main && v.clip && v.source == source.handle()) return !v.paused;
    return false;
}

double AudioSystem::time(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.main && v.clip && v.source == source.handle()) return v.time;
    return 0;
}

// The first tick that finds no voice for the source destroys its game object, so its sound has to
// start before then.
void AudioSystem::markTemporary(AudioSource& source) { temporaries_.push_back(&source); }

void AudioSystem::listenerLive(AudioListener& listener) {
    // The front of the list is the listener that is heard, so registering again neither duplicates
    // an entry nor changes its turn.
    if (std::find(listeners_.begin(), listeners_.end(), Ref<AudioListener>(&listener)) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::listenerGone(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void AudioSystem::tick() {
    readMixIfChanged();
    ListenerParams lp;
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    if (!listeners_.empty()) {
        const Transform& t = listeners_.front()->transform();
        lp.position = t.position();
        lp.forward = t.forward();
        lp.up = t.up();
    }
    lp.volume = AudioListener::volume();
    device_->setListener(lp);

    const double dt = world_.clock.unscaledDeltaTime;
    const bool listenerPaused = AudioListener::pause();
    for (Voice& v : voices_) {
        // play() stores only handles of audio sources, which is what the static cast relies on; a
        // null result stays null through it.
        auto* source = static_cast<AudioSource*>(resolveObject(v.source));
        if (!source) {
            endVoice(v);
            continue;
        }
        const bool paused = v.paused || listenerPaused;
        // Only changes reach the device. If both pauses are on and the listener's is lifted, the
        // voice is still paused and no call is made.
        if (v.deviceVoice >= 0 && paused != v.devicePaused) device_->setPaused(v.deviceVoice, paused);
        v.devicePaused = paused;
        if (paused) continue;
        VoiceParams p = paramsOf(*source, v);
        // The clock counts clip time: at pitch 2 a frame of 0.016 adds 0.032. A negative pitch
        // holds it still.
        v.time += dt * std::max(p.pitch, 0.0f);
        const double length = v.clip->length();
        if (v.time >= length) {
            // A looping clip of no length ends here too, since fmod by zero below would give NaN.
            if (!p.loop || length <= 0) {
                endVoice(v);
                continue;
            }
            // The remainder copes with a long frame that passes several loops: 5.5 in a clip of
            // length 2 becomes 1.5.
            v.time = std::fmod(v.time, length);
        }
        if (v.deviceVoice >= 0) device_->update(v.deviceVoice, p);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });

    // A temporary source goes once nothing of it plays any more.
    std::erase_if(temporaries_, [&](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (!s) return true;
        // Ended voices were erased just above, so an entry found here is still playing or paused.
        for (const Voice& v : voices_)
            if (v.source == s->handle()) return false;
        Object::destroy(&s->gameObject());
        return true;
    });
}

} // namespace sh
