/*
 * Maps voice numbers to a limited pool of OpenAL sources. start() takes a free source or creates
 * one, attaches the clip's cached buffer, sets the parameters and plays; stop() detaches the
 * buffer and puts the source back. Voice numbers count up and are not handed out again, so a late
 * call for an ended voice finds nothing instead of disturbing the source's next user. The AL calls
 * act on the current context, which open() sets and the destructor clears last.
 */
#include "runtime/audio/openal_device.h"

#include "platform/engine/log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

// The game's axes are x right, y up, z forward; OpenAL's are x right, y up, z backward.
Vector3 toAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

std::vector<std::int16_t> toPcm16(const AudioClip& clip) {
    std::vector<std::int16_t> out(clip.sampleCount());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Clamped first, because a louder sample would not fit 16 bits: 1.5 becomes 32767, and -1
        // becomes -32767.
        float s = std::clamp(clip.sample(i), -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(const std::string& deviceName, std::string& why) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    std::string which = deviceName.empty() ? "the default device" : "device \"" + deviceName + "\"";
    if (!device) {
        why = "OpenAL could not open " + which;
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        why = "OpenAL could not create a context on " + which;
        // The context goes first: a device cannot be closed properly while it still has one.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Full gain up to the reference distance, then reference / (reference + rolloff * (distance -
    // reference)), with no further fading past the maximum. Reference 1, rolloff 1 and distance 4
    // give 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Clears any earlier error, so the first check() does not blame a clip for it.
    alGetError();
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    // Playing sources join the free list so that one call deletes them all. Sources go before
    // buffers, since a buffer still attached to a source cannot be deleted.
    for (auto& [voice, source] : voices_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources_.push_back(source);
    }
    if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Reading the error also clears it, so a check answers for the AL calls since the last one, not
// just the latest.
bool OpenAlDevice::check(const char* what, const std::string& clipName) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    Log::error(std::string("OpenAL: ") + what + " failed for clip \"" + clipName +
               "\": " + (text ? text : "error " + std::to_string(error)));
    return false;
}

// Deleting works only on a detached buffer, so a caller keeps the clip alive until its voice has
// stopped. AudioSystem::endVoice() does this by stopping the voice before it releases the clip.
void OpenAlDevice::dropExpiredBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns 0, which is not a valid buffer to play, when creation or upload fails. A failure is not
// cached, so the clip's next play tries again.
unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.buffer;
    }
    // A freed clip's address may come back for a new clip: only live entries count.
    dropExpiredBuffers();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!check("creating a buffer", clip->name())) return 0;
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Declared outside the branch because pcm may point into it until the upload; alBufferData
    // then copies the samples.
    std::vector<std::int16_t> converted;
    std::span<const std::int16_t> pcm = clip->pcm16Samples();
    if (clip->format() != SampleFormat::Pcm16) {
        converted = toPcm16(*clip);
        pcm = converted;
    }
    alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()), clip->frequency());
    if (!check("uploading samples", clip->name())) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlDevice::apply(unsigned source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, std::clamp(p.volume, 0.0f, 1.0f));
    // OpenAL needs a pitch above zero, hence the small lower bound.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A 2D sound sits on the listener; blending towards 3D scales how much distance counts.
    const float blend = std::clamp(p.spatialBlend, 0.0f, 1.0f);
    // Sources are reused, so both branches set the relative flag, position and rolloff; a 2D voice
    // would otherwise inherit the place of the 3D voice before it.
    if (blend <= 0) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        const Vector3 at = toAl(p.position);
        alSource3f(source, AL_POSITION, at.x, at.y, at.z);
        // With reference 1 and distance 5, a blend of 1 gives a gain of 1/5, and a blend of 0.5
        // gives 1 / (1 + 0.5 * 4) = 1/3.
        alSourcef(source, AL_ROLLOFF_FACTOR, blend);
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        // A maximum below the minimum is raised to it: minimum 10 with maximum 5 gives 10.
        alSourcef(source, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    }
}

int OpenAlDevice::start(const std::shared_ptr<const AudioClip>& clip, const std::string&, const VoiceParams& params) {
    // Here and below, -1 means there is no device voice; AudioSystem then makes no further device
    // calls for it.
    if (clip->frames() == 0) return -1;
    ALuint source = 0;
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else if (sourceCount_ < maxSources) {
        alGenSources(1, &source);
        if (!check("creating a source", clip->name())) return -1;
        ++sourceCount_;
    } else {
        // Warns once per busy spell; stop() arms the warning again when it frees a source.
        if (!warnedFull_)
            Log::warning("OpenAL: all " + std::to_string(maxSources) + " voices busy; \"" + clip->name() +
                         "\" is not heard");
        warnedFull_ = true;
        return -1;
    }
    ALuint buffer = bufferFor(clip);
    if (!buffer) {
        // sourceCount_ never goes down, so a source not returned here would shrink the pool for
        // good.
        freeSources_.push_back(source);
        return -1;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before playback starts, so the first samples already have the right volume and place.
    apply(source, params);
    alSourcePlay(source);
    if (!check("starting playback", clip->name())) {
        alSourcei(source, AL_BUFFER, 0);
        freeSources_.push_back(source);
        return -1;
    }
    int voice = nextVoice_++;
    voices_[voice] = source;
    return voice;
}

void OpenAlDevice::update(int voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) apply(it->second, params);
}

void OpenAlDevice::setPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (paused) {
        alSourcePause(it->second);
    } else {
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // Only a paused source is resumed: alSourcePlay would restart a playing one from the
        // beginning and replay one that had finished.
        if (state == AL_PAUSED) alSourcePlay(it->second);
    }
}

void OpenAlDevice::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    // The buffer can be changed only once the source has stopped. Detaching it lets
    // dropExpiredBuffers() delete it later.
    alSourcei(it->second, AL_BUFFER, 0);
    freeSources_.push_back(it->second);
    voices_.erase(it);
    warnedFull_ = false;
}

void OpenAlDevice::setListener(const ListenerParams& l) {
    const Vector3 position = toAl(l.position), forward = toAl(l.forward), up = toAl(l.up);
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL expects the forward vector first, then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // The listener's gain scales every source, so the overall volume needs no change to the
    // voices.
    alListenerf(AL_GAIN, std::clamp(l.volume, 0.0f, 1.0f));
}

} // namespace sh
