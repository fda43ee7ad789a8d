// The player's mix: what an effects source and a music source are heard at for each state of
// the volume settings and the sound switch, at the start of a sound and within a frame of a
// change while it plays.
#include "runtime/settings/settings_store.h"
#include "tests/audio/audio_fixture.h"

#include "platform/settings.h"

#include <functional>
#include <limits>

namespace sh::testing {
namespace {

// Puts a settings store in memory under the audio world and reads back the volumes that reached
// the recording device. started() gives what was passed when a sound began and heard() what its
// voice has now, so a wrong start and a missed update fail separately.
class AudioMixTest : public AudioWorld {
protected:
    void SetUp() override {
        // The store goes in before the world is built, so the audio module comes up with it in
        // place; TearDown undoes the two in the opposite order.
        useSettingsStore(SettingsStore::openInMemory());
        AudioWorld::SetUp();
    }
    void TearDown() override {
        AudioWorld::TearDown();
        useSettingsStore(nullptr);
    }
    // The volume the device was last told for the voice of `clip`; -1 when none plays it.
    float heard(const std::string& clip) const {
        for (const auto& [id, voice] : recorder->voices())
            if (voice.clip == clip) return voice.params.volume;
        // The volumes expected here run from 0 to 0.8, so a missing voice fails even the cases
        // that expect silence.
        return -1;
    }
    float started(const std::string& clip) const {
        // plays() keeps sounds that have since ended and the oldest match wins, so clear the
        // recorder before reusing a clip name.
        for (const RecordedPlay& p : recorder->plays())
            if (p.clip == clip) return p.params.volume;
        return -1;
    }
    std::pair<AudioSource*, AudioSource*> effectsAndMusic() {
        AudioSource* fx = source("Gun", toneClip("shot", 5));
        AudioSource* music = source("Music", toneClip("tune", 5));
        music->group = AudioGroup::Music;
        fx->volume = music->volume = 0.8f;
        fx->loop = music->loop = true;
        return {fx, music};
    }
};

struct MixCase {
    const char* what;
    // Run inside the test, not when the table is built: the table is set up at program start,
    // before a fixture has put its store in.
    std::function<void()> settings;
    float effects; // heard, for a source at volume 0.8
    float music;
};

const float nan = std::numeric_limits<float>::quiet_NaN();

// Each expected value is 0.8 x master x group, with volumes held to 0..1 and an unset, non-finite
// or wrongly typed one counting as 1. With master 0.5, effects 0.5 and music 0.25 that is 0.8 x
// 0.5 x 0.5 = 0.2 and 0.8 x 0.5 x 0.25 = 0.1. The exact text "False" silences both; the other
// switch values tried leave the sound on.
const MixCase mixCases[] = {
    {"nothing stored", [] {}, 0.8f, 0.8f},
    {"master half", [] { Settings::setFloat("MasterVolume", 0.5f); }, 0.4f, 0.4f},
    {"effects quarter", [] { Settings::setFloat("EffectsVolume", 0.25f); }, 0.2f, 0.8f},
    {"music half", [] { Settings::setFloat("MusicVolume", 0.5f); }, 0.8f, 0.4f},
    {"music off", [] { Settings::setFloat("MusicVolume", 0); }, 0.8f, 0},
    {"master and groups multiply",
     [] {
         Settings::setFloat("MasterVolume", 0.5f);
         Settings::setFloat("EffectsVolume", 0.5f);
         Settings::setFloat("MusicVolume", 0.25f);
     },
     0.2f, 0.1f},
    {"sound off", [] { Settings::setString("Sounds", "False"); }, 0, 0},
    {"sound on", [] { Settings::setString("Sounds", "True"); }, 0.8f, 0.8f},
    {"sound off leaves no volume behind",
     [] {
         Settings::setString("Sounds", "False");
         Settings::setFloat("MusicVolume", 1);
     },
     0, 0},
    {"sound switch read exactly: false", [] { Settings::setString("Sounds", "false"); }, 0.8f, 0.8f},
    {"sound switch empty", [] { Settings::setString("Sounds", ""); }, 0.8f, 0.8f},
    {"sound switch of another type", [] { Settings::setInt("Sounds", 0); }, 0.8f, 0.8f},
    {"master above full", [] { Settings::setFloat("MasterVolume", 1.5f); }, 0.8f, 0.8f},
    {"master below zero", [] { Settings::setFloat("MasterVolume", -2); }, 0, 0},
    {"music not a number", [] { Settings::setFloat("MusicVolume", nan); }, 0.8f, 0.8f},
    {"master infinite", [] { Settings::setFloat("MasterVolume", std::numeric_limits<float>::infinity()); }, 0.8f,
     0.8f},
    {"master as text", [] { Settings::setString("MasterVolume", "0.5"); }, 0.8f, 0.8f},
    {"effects as a whole number", [] { Settings::setInt("EffectsVolume", 0); }, 0.8f, 0.8f},
    {"a volume deleted again",
     [] {
         Settings::setFloat("MasterVolume", 0.5f);
         Settings::deleteKey("MasterVolume");
     },
     0.8f, 0.8f},
};

TEST_F(AudioMixTest, SettingsGiveTheHeardVolumeOfEachGroupFromTheStart) {
    for (const MixCase& c : mixCases) {
        SCOPED_TRACE(c.what);
        Settings::deleteAll();
        // Without this, started() would find the first case's plays in every later case.
        recorder->clear();
        c.settings();
        auto [fx, music] = effectsAndMusic();
        fx->play();
        music->play();
        EXPECT_FLOAT_EQ(started("shot"), c.effects);
        EXPECT_FLOAT_EQ(started("tune"), c.music);
        step();
        EXPECT_FLOAT_EQ(heard("shot"), c.effects);
        EXPECT_FLOAT_EQ(heard("tune"), c.music);
        Object::destroy(&fx->gameObject());
        Object::destroy(&music->gameObject());
        // Both sources loop, so their voices must end here or heard() could find them in the next
        // case.
        step();
    }
}

TEST_F(AudioMixTest, AChangeWhileSoundsPlayIsHeardInTheNextFrame) {
    for (const MixCase& c : mixCases) {
        SCOPED_TRACE(c.what);
        Settings::deleteAll();
        auto [fx, music] = effectsAndMusic();
        fx->play();
        music->play();
        step();
        c.settings();
        // One frame is all the change gets to reach voices that began at 0.8, and the sources are
        // not played again.
        step();
        EXPECT_FLOAT_EQ(heard("shot"), c.effects);
        EXPECT_FLOAT_EQ(heard("tune"), c.music);
        Object::destroy(&fx->gameObject());
        Object::destroy(&music->gameObject());
        step();
    }
}

TEST_F(AudioMixTest, TheListenerVolumeComesOnTopAndNeitherOverwritesTheOther) {
    auto [fx, music] = effectsAndMusic();
    fx->play();
    music->play();
    Settings::setFloat("MasterVolume", 0.5f);
    AudioListener::setVolume(0.25f);
    step();
    EXPECT_FLOAT_EQ(recorder->listener().volume, 0.25f);
    // 0.8 x 0.5 = 0.4: the listener's 0.25 goes to the device separately, and multiplying it into
    // the voice as well would give 0.1.
    EXPECT_FLOAT_EQ(heard("shot"), 0.4f);
    Settings::setString("Sounds", "False");
    step();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f) << "the switch leaves the listener's own volume";
    EXPECT_FLOAT_EQ(heard("tune"), 0);
    Settings::setString("Sounds", "True");
    step();
    // The stored master of 0.5 outlasts the switch, so the music returns to 0.4 and not to 0.8.
    EXPECT_FLOAT_EQ(heard("tune"), 0.4f);
}

} // namespace
} // namespace sh::testing
