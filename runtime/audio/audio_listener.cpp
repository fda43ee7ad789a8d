/*
 * Keeps the master volume and pause flag in one process-wide struct behind static accessors, and
 * tells the current world's AudioSystem when a listener is enabled or disabled.
 */
#include "platform/media/audio.h"

#include "runtime/audio/audio_system.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

// Master settings outlive worlds and scenes, as a player's volume choice does.
struct ListenerSettings {
    float volume = 1;
    bool paused = false;
};

ListenerSettings& settings() {
    static ListenerSettings s;
    return s;
}

} // namespace

void AudioListener::reflect(Reflection<AudioListener>&) {}
SH_REFLECT(AudioListener);

float AudioListener::volume() { return settings().volume; }
void AudioListener::setVolume(float volume) {
    // NaN or infinity gives full volume; finite values are held to 0 to 1, so 1.5 stores 1.
    settings().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
bool AudioListener::pause() { return settings().paused; }
void AudioListener::setPause(bool paused) { settings().paused = paused; }

bool AudioListener::audible() {
    World* w = World::current();
    AudioSystem* a = w ? w->findModule<AudioSystem>() : nullptr;
    return a && a->device().audible();
}

void AudioListener::onEnable() {
    if (World* w = requireWorld("AudioListener")) w->module<AudioSystem>().listenerLive(*this);
}

void AudioListener::onDisable() {
    // Looks for an existing system only: the world or the module may already be gone when a
    // listener is disabled.
    World* w = World::current();
    if (AudioSystem* a = w ? w->findModule<AudioSystem>() : nullptr) a->listenerGone(*this);
}

} // namespace sh
