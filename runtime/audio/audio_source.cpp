/*
 * Forwards playback calls on a source to the current world's AudioSystem; nothing about playback
 * is stored here. Calls that start a sound go through audio(), which requires a world and asks it
 * for the module, while stopping, pausing and queries use only a system that already exists.
 * Without one, stop and pause do nothing, isPlaying is false and time is 0.
 */
#include "platform/media/audio.h"

#include "platform/engine/log.h"

#include "runtime/audio/audio_system.h"
#include "runtime/scene/world.h"

#include <array>

namespace sh {
namespace {

// The argument names the calling operation for requireWorld. The result is null when there is no
// world, so callers check it.
AudioSystem* audio(const char* what) {
    World* world = requireWorld(what);
    return world ? &world->module<AudioSystem>() : nullptr;
}

// Components going away at shutdown must not bring the system back.
AudioSystem* existingAudio() {
    World* world = World::current();
    return world ? world->findModule<AudioSystem>() : nullptr;
}

} // namespace

std::span<const EnumEntry> enumEntries(AudioGroup*) {
    static constexpr std::array<EnumEntry, 2> names{
        {{"Effects", int(AudioGroup::Effects)}, {"Music", int(AudioGroup::Music)}}};
    return names;
}

void AudioSource::reflect(Reflection<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("group", &AudioSource::group)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}
SH_REFLECT(AudioSource);

// A source that is switched off stays silent; saying so saves a hunt for the missing sound.
bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string(what) + ": the AudioSource on \"" + name() + "\" is disabled or inactive; nothing plays");
    return false;
}

void AudioSource::play() {
    if (!canPlay("AudioSource::play")) return;
    if (AudioSystem* a = audio("AudioSource::play")) a->play(*this, clip.value, 1, true);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!canPlay("AudioSource::playOneShot")) return;
    if (AudioSystem* a = audio("AudioSource::playOneShot")) a->play(*this, std::move(oneShot), volumeScale, false);
}

void AudioSource::stop() {
    if (AudioSystem* a = existingAudio()) a->stop(*this);
}

void AudioSource::pause() {
    if (AudioSystem* a = existingAudio()) a->setPaused(*this, true);
}

void AudioSource::unPause() {
    if (AudioSystem* a = existingAudio()) a->setPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = existingAudio();
    return a && a->isPlaying(*this);
}

float AudioSource::time() const {
    AudioSystem* a = existingAudio();
    return a ? static_cast<float>(a->time(*this)) : 0.0f;
}

void AudioSource::onEnable() {
    // Without a clip there is nothing to start, and with playOnAwake off the source waits for an
    // explicit play().
    if (playOnAwake && clip) play();
}

// Disabling ends playback rather than pausing it; enabling again calls play() only if playOnAwake
// is set and there is a clip.
void AudioSource::onDisable() { stop(); }

void AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    AudioSystem* a = audio("AudioSource::playClipAtPoint");
    // Checked before the holder is created, so a call that cannot play leaves no empty object
    // behind.
    if (!a || !clip) return;
    GameObject* holder = GameObject::create("One shot audio");
    holder->transform().setPosition(position);
    auto* source = holder->addComponent<AudioSource>();
    source->clip.value = std::move(clip);
    source->volume = volume;
    source->spatialBlend = 1;
    // Comes after the fields are set because play() hands on clip.value; an onEnable that ran
    // without a clip has started nothing.
    source->play();
    a->markTemporary(*source);
}

} // namespace sh
