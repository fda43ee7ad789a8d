#pragma once
// A headless world whose audio goes to the recording device, and clips made to measure.
#include "platform/media.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/recording_device.h"
#include "tests/support/test_world.h"

#include <cmath>

namespace sh::testing {

// A quiet sine of `seconds`, at 1 kHz sample rate so lengths are exact in frames.
inline std::shared_ptr<AudioClip> toneClip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 1000));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
    return std::make_shared<AudioClip>(name, 1, 1000, std::move(samples));
}

class AudioWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        audio = &world->module<AudioSystem>();
        audio->useBackend(AudioBackend::Recording);
        recorder = audio->recording();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        AudioListener::setPause(false);
        AudioListener::setVolume(1);
        TestWorld::TearDown();
    }

    // A source that waits to be told to play.
    AudioSource* source(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        GameObject* o = GameObject::create(name);
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip.value = std::move(clip);
        return s;
    }

    AudioSystem* audio = nullptr;
    RecordingDevice* recorder = nullptr;
};

} // namespace sh::testing
