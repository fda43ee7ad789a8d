// The music through the shipped scenes: the menu plays the menus' track and a level its
// interior's, both made away from the frames and faded in at the player's music volume; the
// music ducks under the pause dialog, crossfades when the track changes, and the volumes and
// sound switch the player chose are what the next start hears.
#include "game/music/music_player.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/recording_device.h"
#include "tests/audio/audio_fixture.h"
#include "tests/audio/music_gate.h"
#include "tests/menus/main_menu_world.h"
#include "tests/support/gameplay_world.h"

#include <chrono>
#include <thread>

namespace sh::testing {
namespace {

MusicPlayer* scenePlayer() {
    GameObject* o = GameObject::find("Music");
    return o ? o->getComponent<MusicPlayer>() : nullptr;
}

// A frame to ask for the track (a player asks once its scene's first frame is out), then until
// the worker is done with it (a bound for a stuck worker, not a measure), then the frame that
// starts it.
template <class Steps>
void untilReady(MusicPlayer& player, Steps step) {
    step();
    for (int i = 0; i < 20000 && player.loading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(player.loading()) << "the track was never made";
    step();
}

// The voices of music tracks that play now, by clip.
std::map<std::string, float> musicHeard(const RecordingDevice& recorder) {
    std::map<std::string, float> heard;
    for (const auto& [id, voice] : recorder.voices())
        if (voice.clip.starts_with("music_")) heard[voice.clip] = voice.params.volume;
    return heard;
}

class MenuMusic : public MainMenuWorld {
protected:
    void SetUp() override {
        MainMenuWorld::SetUp();
        world->module<AudioSystem>().useBackend(AudioBackend::Recording);
        recorder = world->module<AudioSystem>().recording();
    }
    void ready() {
        MusicPlayer* p = scenePlayer();
        ASSERT_NE(p, nullptr) << "the scene has no music player";
        untilReady(*p, [&] { step(); });
    }
    RecordingDevice* recorder = nullptr;
};

TEST_F(MenuMusic, TheMenuTrackIsMadeAwayFromTheFramesAndFadesInAtTheMusicVolume) {
    Settings::setFloat("MusicVolume", 0.5f);
    MusicGate gate;
    openMain();
    ASSERT_TRUE(gate.waitAsked("music_menu"));
    step(10);
    EXPECT_FALSE(gate.builtOnMainThread()) << "a frame made the track";
    EXPECT_TRUE(musicHeard(*recorder).empty()) << "the frames went on while the track was made";
    gate.open();
    ready();
    auto heard = musicHeard(*recorder);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard.count("music_menu"));
    EXPECT_LT(heard["music_menu"], 0.02f) << "it fades in";
    stepSeconds(3);
    const MusicPlayer* player = scenePlayer();
    EXPECT_FLOAT_EQ(musicHeard(*recorder)["music_menu"], player->volume * 0.5f);
    for (const auto& [id, voice] : recorder->voices())
        if (voice.clip == "music_menu") {
            EXPECT_TRUE(voice.params.loop);
        }
    EXPECT_EQ(gate.asked(), std::vector<std::string>{"music_menu"}) << "made once";
}

TEST_F(MenuMusic, WithNothingToHearItOnTheTrackIsNotMadeUntilThereIs) {
    MusicGate gate;
    gate.open();
    world->module<AudioSystem>().useBackend(AudioBackend::Null);
    openMain();
    stepSeconds(2);
    EXPECT_EQ(gate.asked(), std::vector<std::string>{}) << "a silent run made a track";

    world->module<AudioSystem>().useBackend(AudioBackend::Recording);
    recorder = world->module<AudioSystem>().recording();
    ready();
    EXPECT_EQ(gate.asked(), std::vector<std::string>{"music_menu"});
    stepSeconds(3);
    EXPECT_GT(musicHeard(*recorder)["music_menu"], 0) << "and played once a device is there";
}

TEST_F(MenuMusic, TheMusicFadesOutUnderTheLoadingScreenBeforeTheLevelReplacesIt) {
    openMain();
    ready();
    stepSeconds(3);
    const float full = musicHeard(*recorder)["music_menu"];
    ASSERT_GT(full, 0);
    GameObject* loading = MainUIController::Instance()->loading.get();
    ASSERT_NE(loading, nullptr);
    loading->setActive(true);
    stepSeconds(1);
    const float fading = musicHeard(*recorder)["music_menu"];
    EXPECT_LT(fading, full);
    EXPECT_GT(fading, 0) << "a fade, not a cut";
    stepSeconds(2);
    EXPECT_EQ(musicHeard(*recorder)["music_menu"], 0);
}

TEST_F(MenuMusic, TheVolumesAndTheSwitchTheMenuHearsAreTheOnesStoredBeforeARestart) {
    // What the settings panel writes, into the store on disk the game reopens next time.
    useSettingsStore(SettingsStore::open(dataDir));
    Settings::setFloat("MasterVolume", 0.8f);
    Settings::setFloat("EffectsVolume", 0.6f);
    Settings::setFloat("MusicVolume", 0.3f);
    Settings::setString("Sounds", "False");
    auto restart = [&] {
        world.reset();
        useSettingsStore(nullptr);
        useSettingsStore(SettingsStore::open(dataDir));
        WorldConfig config;
        config.fixedFrameTime = frameTime;
        config.seed = 12345;
        config.buildList = buildList();
        world = std::make_unique<World>(config);
        world->module<AudioSystem>().useBackend(AudioBackend::Recording);
        recorder = world->module<AudioSystem>().recording();
        openMain();
    };
    restart();
    const AudioMix& mix = world->module<AudioSystem>().mix();
    EXPECT_FLOAT_EQ(mix.master, 0.8f);
    EXPECT_FLOAT_EQ(mix.effects, 0.6f);
    EXPECT_FLOAT_EQ(mix.music, 0.3f);
    EXPECT_FALSE(mix.soundOn);
    EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), "声音:关");
    ready();
    stepSeconds(3);
    EXPECT_FLOAT_EQ(musicHeard(*recorder)["music_menu"], 0) << "sound off";

    tap("Canvas/MainMenu/SoundButton");
    restart();
    EXPECT_TRUE(world->module<AudioSystem>().mix().soundOn);
    ready();
    stepSeconds(3);
    EXPECT_FLOAT_EQ(musicHeard(*recorder)["music_menu"], scenePlayer()->volume * 0.3f * 0.8f);
}

class LevelMusic : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        world->module<AudioSystem>().useBackend(AudioBackend::Recording);
        recorder = world->module<AudioSystem>().recording();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        GameplayWorld::TearDown();
    }
    void ready() {
        MusicPlayer* p = scenePlayer();
        ASSERT_NE(p, nullptr) << "the scene has no music player";
        untilReady(*p, [&] { step(); });
    }
    RecordingDevice* recorder = nullptr;
};

TEST_F(LevelMusic, ALevelPlaysTheTrackOfItsInteriorAtTheMusicVolume) {
    struct Case {
        int level;
        const char* track;
    };
    const Case cases[] = {{0, "music_flat"}, {6, "music_office"}, {12, "music_villa"}, {19, "music_warehouse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        PrefsManager::setCurrentLevel(c.level);
        Settings::setFloat("MusicVolume", 0.8f);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        ready();
        stepSeconds(3);
        const auto heard = musicHeard(*recorder);
        ASSERT_EQ(heard.size(), 1u) << "one track at a time";
        ASSERT_TRUE(heard.count(c.track)) << heard.begin()->first;
        EXPECT_FLOAT_EQ(heard.at(c.track), scenePlayer()->volume * 0.8f);
    }
}

TEST_F(LevelMusic, ThePauseDialogTakesTheMusicDownWhileTheGameStandsStill) {
    ASSERT_NE(enterLevel(), nullptr);
    ready();
    stepSeconds(3);
    const float full = musicHeard(*recorder)["music_flat"];
    ASSERT_GT(full, 0);
    UIController::instence->OnCLickPause();
    stepSeconds(1);
    ASSERT_EQ(Time::timeScale(), 0) << "the pause stops the game's clock";
    EXPECT_FLOAT_EQ(musicHeard(*recorder)["music_flat"], full * scenePlayer()->duckedVolume);
    UIController::instence->OnCLickUnPause();
    stepSeconds(1);
    EXPECT_FLOAT_EQ(musicHeard(*recorder)["music_flat"], full);
}

// Clips made to measure under a scheme of the test's own, so the change of track is all
// that is looked at.
class MusicChange : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        Assets::registerProvider(AudioClip::assetKind, "tone", [](const AssetRecipe& r, std::string&) {
            return std::static_pointer_cast<void>(toneClip(r.name, 4));
        });
        player = GameObject::create("Music")->addComponent<MusicPlayer>();
        player->volume = 1;
        player->fadeSeconds = 1;
    }
    void TearDown() override {
        Time::setTimeScale(1);
        AudioWorld::TearDown();
    }
    std::map<std::string, float> heard() const {
        std::map<std::string, float> h;
        for (const auto& [id, voice] : recorder->voices()) h[voice.clip] = voice.params.volume;
        return h;
    }
    MusicPlayer* player = nullptr;
};

TEST_F(MusicChange, ANewTrackCrossfadesOnRealTimeWhileTheOldOneLoopsOutAndStops) {
    player->track = "tone:a";
    step();
    untilReady(*player, [&] { step(); });
    stepSeconds(5); // past the clip's end: it loops
    EXPECT_EQ(heard(), (std::map<std::string, float>{{"a", 1.0f}}));

    Time::setTimeScale(0); // a paused game: the fade goes on all the same
    player->track = "tone:b";
    step();
    untilReady(*player, [&] { step(); });
    stepSeconds(0.5);
    auto mid = heard();
    ASSERT_EQ(mid.size(), 2u) << "both are heard during the crossfade";
    // Halfway, give or take the frames of the change itself: the new track starts in the frame
    // its clip is ready, which may be the frame it was asked for or up to two later, as the
    // worker goes (0.02 s each).
    EXPECT_NEAR(mid["a"], 0.5f, 0.08f);
    EXPECT_NEAR(mid["b"], 0.5f, 0.08f);
    EXPECT_NEAR(mid["a"] + mid["b"], 1.0f, 0.05f);
    stepSeconds(0.6);
    EXPECT_EQ(heard(), (std::map<std::string, float>{{"b", 1.0f}}));
    EXPECT_EQ(recorder->stops(), std::vector<std::string>{"a"}) << "the old track's voice is let go";

    player->track = "";
    step();
    stepSeconds(1.1);
    EXPECT_TRUE(heard().empty()) << "no track fades the last one out";
}

} // namespace
} // namespace sh::testing
