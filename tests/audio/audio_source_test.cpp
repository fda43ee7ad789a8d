// Sources as game code drives them, checked on the recording device.
#include "tests/audio/audio_fixture.h"

namespace sh {
namespace {

using testing::AudioWorld;
using testing::toneClip;

// The two volumes multiply, 0.5 x 0.8 = 0.4, while the pitch passes through unchanged. No step
// comes before reading plays(), because playOneShot reaches the device within the call.
TEST_F(AudioWorld, OneShotIsHeardWithTheSourcesPitchAndScaledVolume) {
    AudioSource* gun = source("Gun");
    gun->volume = 0.5f;
    gun->pitch = 1.25f;
    gun->playOneShot(toneClip("bang", 0.3f), 0.8f);

    ASSERT_EQ(recorder->plays().size(), 1u);
    const RecordedPlay& p = recorder->plays()[0];
    EXPECT_EQ(p.clip, "bang");
    EXPECT_EQ(p.source, "Gun");
    EXPECT_FLOAT_EQ(p.params.pitch, 1.25f);
    EXPECT_FLOAT_EQ(p.params.volume, 0.4f);
    EXPECT_FALSE(p.params.loop);
    EXPECT_FALSE(gun->isPlaying()) << "a one-shot is not the source's clip";
    // At pitch 1.25 the 0.3 s clip is over after 0.24 s.
    stepSeconds(0.22);
    EXPECT_EQ(audio->voiceCount(), 1u);
    // 0.22 + 0.04 = 0.26 s is just past the end at 0.24 s, so the two checks catch a voice that is
    // cut short as well as one kept too long.
    stepSeconds(0.04);
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_EQ(recorder->stops(), std::vector<std::string>{"bang"});
}

TEST_F(AudioWorld, A3DSourceFollowsItsObject) {
    AudioSource* s = source("Radio", toneClip("music", 2));
    s->spatialBlend = 1;
    s->transform().setPosition({1, 2, 3});
    s->play();
    ASSERT_EQ(recorder->plays().size(), 1u);
    EXPECT_EQ(recorder->plays()[0].params.position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(recorder->plays()[0].params.spatialBlend, 1);

    GameObject* parent = GameObject::create("Shelf");
    // The local position (1, 2, 3) is kept, so moving only the shelf to x = 10 must carry the
    // source to (11, 2, 3) in the world.
    s->transform().setParent(&parent->transform(), false);
    parent->transform().setPosition({10, 0, 0});
    step();
    ASSERT_EQ(recorder->voices().size(), 1u);
    EXPECT_EQ(recorder->voices().begin()->second.params.position, Vector3(11, 2, 3));
}

TEST_F(AudioWorld, OnlyALoopingSourceOutlastsItsClip) {
    auto clip = toneClip("hum", 0.5f);
    AudioSource* looping = source("Looping", clip);
    AudioSource* once = source("Once", clip);
    looping->loop = true;
    looping->play();
    once->play();
    stepSeconds(0.3);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.3f, 1e-4f);

    stepSeconds(0.9); // 1.2 s: the loop is 0.2 s into its third pass
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.2f, 1e-4f);
    EXPECT_TRUE(recorder->voices().begin()->second.params.loop);
    EXPECT_FALSE(once->isPlaying());
    // The time goes back to 0 at the end and does not stay at 0.5. The single "hum" in stops() is
    // this source's voice, as the looping one shares the clip but still plays.
    EXPECT_EQ(once->time(), 0);
    EXPECT_EQ(recorder->stops(), std::vector<std::string>{"hum"});
}

TEST_F(AudioWorld, PlaybackRunsOnRealTimeAndStopsOnlyForPauses) {
    struct Case {
        const char* what;
        // The release has to undo the hold completely, since the time scale and the listener's
        // pause are static and would carry over into the next case.
        std::function<void(AudioSource&)> hold, release;
        // Whether the clip moves on during the 0.4 s hold. True expects 0.2 + 0.4 = 0.6 and then
        // 0.7 after the release; false expects 0.2 and then 0.3, so a held source resumes where it
        // was.
        bool advances;
    };
    const Case cases[] = {
        {"game paused by time scale 0", [](AudioSource&) { Time::setTimeScale(0); },
         [](AudioSource&) { Time::setTimeScale(1); }, true},
        {"source paused", [](AudioSource& s) { s.pause(); }, [](AudioSource& s) { s.unPause(); }, false},
        {"listener paused", [](AudioSource&) { AudioListener::setPause(true); },
         [](AudioSource&) { AudioListener::setPause(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = source(c.what, toneClip("song", 1));
        s->play();
        stepSeconds(0.2);
        c.hold(*s);
        stepSeconds(0.4);
        EXPECT_NEAR(s->time(), c.advances ? 0.6f : 0.2f, 1e-4f);
        ASSERT_EQ(recorder->voices().size(), 1u);
        // A held voice stays on the device, marked as paused, and is not stopped.
        EXPECT_EQ(recorder->voices().begin()->second.paused, !c.advances);
        c.release(*s);
        stepSeconds(0.1);
        EXPECT_NEAR(s->time(), c.advances ? 0.7f : 0.3f, 1e-4f);
        Object::destroy(&s->gameObject());
        // The voice has to be gone before the next case, which expects exactly one.
        step();
        EXPECT_EQ(audio->voiceCount(), 0u) << "a destroyed source is silent";
    }
}

TEST_F(AudioWorld, PlayOnAwakeStartsTheClipWhenTheSourceGoesLive) {
    GameObject* o = GameObject::create("Jukebox");
    // Made inactive before the component is added, so the source cannot start while its clip is
    // still unset. The fixture's source() is not used because it turns playOnAwake off.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip.value = toneClip("tune", 1);
    {
        LogCapture log;
        s->play();
        EXPECT_EQ(log.texts(LogLevel::Warning),
                  std::vector<std::string>{
                      R"(AudioSource::play: the AudioSource on "Jukebox" is disabled or inactive; nothing plays)"});
    }
    EXPECT_TRUE(recorder->plays().empty());
    o->setActive(true);
    // No step comes between these calls: the clip starts and stops within setActive itself.
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(recorder->stops(), std::vector<std::string>{"tune"});
}

TEST_F(AudioWorld, ClipAtPointPlaysFromATemporarySourceThatGoesWhenDone) {
    AudioSource::playClipAtPoint(toneClip("crash", 0.5f), {4, 0, -2}, 0.7f);
    ASSERT_EQ(recorder->plays().size(), 1u);
    EXPECT_EQ(recorder->plays()[0].params.position, Vector3(4, 0, -2));
    EXPECT_FLOAT_EQ(recorder->plays()[0].params.volume, 0.7f);
    EXPECT_FLOAT_EQ(recorder->plays()[0].params.spatialBlend, 1);
    // Gone on real time, so a paused game still clears it.
    Time::setTimeScale(0);
    stepSeconds(0.4);
    // playClipAtPoint hands back no source here, so the object is looked up by the name the device
    // recorded. At 0.4 s the 0.5 s clip still runs; at 0.6 s both object and voice are gone.
    EXPECT_NE(GameObject::find(recorder->plays()[0].source), nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(GameObject::find(recorder->plays()[0].source), nullptr);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioWorld, TheListenerIsWhereItsObjectIsAndCarriesTheMasterVolume) {
    GameObject* head = GameObject::create("Head");
    head->addComponent<AudioListener>();
    head->transform().setPosition({0, 1.7f, 0});
    head->transform().setEulerAngles({0, 90, 0});
    // The volume is static and outlives the world, so AudioWorld::TearDown puts it back to 1.
    AudioListener::setVolume(0.25f);
    step();
    EXPECT_EQ(recorder->listener().position, Vector3(0, 1.7f, 0));
    EXPECT_NEAR(recorder->listener().forward.x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(recorder->listener().volume, 0.25f);
}

} // namespace
} // namespace sh
