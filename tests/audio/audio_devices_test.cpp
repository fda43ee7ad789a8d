// Choosing an output: OpenAL Soft (forced to its null backend, as there is no sound card
// here), and the silent fallback when no device opens.
#include "runtime/audio/openal_device.h"
#include "tests/audio/audio_fixture.h"

#include <cstdlib>

namespace sh {
namespace {

using testing::toneClip;

class AudioDevices : public testing::TestWorld {
protected:
    static void SetUpTestSuite() {
        // OpenAL Soft reads this once, on its first device open in the process.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
    AudioSource* playing(const std::string& name, float seconds, bool spatial) {
        auto* s = GameObject::create(name)->addComponent<AudioSource>();
        s->clip.value = toneClip(name, seconds);
        s->spatialBlend = spatial ? 1.0f : 0.0f;
        s->play();
        return s;
    }
};

TEST_F(AudioDevices, NoDeviceFallsBackToSilenceWithOneInfoLine) {
    LogCapture log;
    AudioSystem& audio = world->module<AudioSystem>();
    audio.useBackend(AudioBackend::OpenAl, "shatterhouse-no-such-device");
    EXPECT_EQ(audio.device().name(), "null");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text,
              R"(no audio device (OpenAL could not open device "shatterhouse-no-such-device"); sound is off)");

    // Game code that waits for a clip still sees it play out.
    AudioSource* s = playing("Alarm", 0.5f, false);
    stepSeconds(0.3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    stepSeconds(0.3);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioDevices, OpenAlPlaysStopsAndOneShotsWithoutErrors) {
    LogCapture log;
    AudioSystem& audio = world->module<AudioSystem>();
    audio.useBackend(AudioBackend::OpenAl);
    if (audio.device().name() != "openal") GTEST_SKIP() << "OpenAL Soft's null backend did not open";

    GameObject::create("Ears")->addComponent<AudioListener>();
    AudioSource* music = playing("Music", 2, false);
    music->loop = true;
    AudioSource* radio = playing("Radio", 0.3f, true);
    radio->transform().setPosition({3, 0, 1});
    radio->playOneShot(toneClip("Beep", 0.1f), 0.5f);
    step(5);
    radio->transform().setPosition({-3, 0, 1});
    music->pause();
    step(5);
    music->unPause();
    stepSeconds(0.4); // radio and its one-shot have ended and handed back their sources
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(radio->isPlaying());
    // Sources go back to the pool: more plays than the pool holds, one after another.
    for (std::size_t i = 0; i < OpenAlDevice::maxSources + 4; ++i) {
        radio->play();
        radio->stop();
    }
    music->stop();
    step();
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
    EXPECT_TRUE(log.texts(LogLevel::Warning).empty()) << log.texts(LogLevel::Warning).front();
}

} // namespace
} // namespace sh
