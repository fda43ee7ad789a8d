// Hit points: fall damage, regeneration, the read-out, the pain overlay, hurt cries and death.
#include "runtime/core/log_setup.h"
#include "runtime/scene/asset_paths.h"
#include "tests/weaponkit/walker/walker_world.h"

#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace sh::testing {
namespace {

using WalkerHealth = WalkerWorld;

// Records every "dorecoil" kick it hears.
class KickProbe final : public Behaviour {
public:
    // Kept in order of arrival, so a test can check both how many kicks came and how strong they
    // were.
    std::vector<float> kicks;
    void dorecoil(float amount) { kicks.push_back(amount); }
    // Messages are delivered by name, so the method has to be registered under "dorecoil" to be
    // heard.
    static void reflect(Reflection<KickProbe>& r) { r.method("dorecoil", &KickProbe::dorecoil); }
};
SH_REFLECT(KickProbe);

// A short clip of zero samples. The cry test tells clips apart by name, so the sound itself does
// not matter.
std::shared_ptr<AudioClip> silence(const std::string& name) {
    return std::make_shared<AudioClip>(name, 1, 8000, std::vector<float>(80, 0.0f));
}

TEST_F(WalkerHealth, LongFallsHurtByTheirAirTime) {
    struct Case {
        float height;
        float minAir, maxAir;
        bool hurts;
    };
    // 0.5 g t^2: about 1.7 s of fall from 30 units, about 3 s from 90.
    const Case cases[] = {{30, 1.5f, 2.0f, false}, {90, 2.9f, 3.1f, true}};
    for (const Case& c : cases) {
        spawnPlayer({0, c.height, 0})->falldamage = 10;
        float air = 0;
        // The walker may count as grounded before the fall begins, so the loop also waits for some
        // air time. The limit of 400 frames ends it if no landing comes.
        for (int i = 0; i < 400 && !(air > 0 && grounded()); ++i) {
            step();
            // Read after the landing step too, so airSeconds() must still hold the length of the
            // fall on that frame.
            air = walker->airSeconds();
        }
        ASSERT_TRUE(grounded()) << c.height;
        EXPECT_GT(air, c.minAir);
        EXPECT_LT(air, c.maxAir);
        // The landing frame takes the damage, then regenerates one frame's worth.
        float expected = c.hurts ? 1000 - air * 10 * 2 + 100 * dt : 1000;
        // For 90 units, about 3 s in the air cost 3 * 10 * 2 = 60 points, leaving about 940 plus
        // one frame of regeneration. The 1.7 s fall costs nothing.
        EXPECT_NEAR(walker->hitPoints(), expected, 1e-2f) << c.height;
        if (c.hurts) {
            EXPECT_NEAR(air * 20, 60, 2);
        }
        Object::destroy(player);
        step();
    }
}

TEST_F(WalkerHealth, ReadOutRoundsHalvesToEvenAndOverlayFollowsHitPoints) {
    struct Case {
        float damage;
        const char* shown;
        float overlay;
    };
    // The read-out is a tenth of the points. 985 gives 98.5 and shows 98, 975 gives 97.5 and also
    // shows 98, and 965 gives 96.5 and shows 96. Rounding halves up would show 99, 98 and 97. The
    // overlay is the share of points lost, so 500 of 1000 gives 0.5.
    const Case cases[] = {{0, "100", 0}, {500, "50", 0.5f}, {15, "98", 0.015f}, {25, "98", 0.025f}, {35, "96", 0.035f}};
    for (const Case& c : cases) {
        // With regeneration on, the points would climb back during the four seconds the overlay
        // needs.
        spawnPlayer()->regen = 0;
        auto* text = GameObject::create("Health")->addComponent<Text>();
        auto* overlay = GameObject::create("Pain")->addComponent<RawImage>();
        walker->healthtext = text;
        walker->painflashtexture = overlay;
        settle();
        EXPECT_EQ(overlay->fadeAlpha(), 0.0f);
        walker->Damage(c.damage);
        stepSeconds(4); // the overlay chases its target, restarting the fade every frame
        EXPECT_EQ(text->text, c.shown) << c.damage;
        EXPECT_NEAR(overlay->fadeAlpha(), c.overlay, 1e-3f) << c.damage;
        Object::destroy(&text->gameObject());
        Object::destroy(&overlay->gameObject());
        Object::destroy(player);
        step();
    }
}

TEST_F(WalkerHealth, RegenerationStopsAtTheCeilingAndShowsFullHealth) {
    auto* text = GameObject::create("Health")->addComponent<Text>();
    spawnPlayer()->healthtext = text;
    settle();
    // A steady frame, and a stalled one whose worth of regeneration is many times the wound.
    for (const double frame : {frameTime, 0.3}) {
        SCOPED_TRACE(frame);
        walker->Damage(1);
        EXPECT_FLOAT_EQ(walker->hitPoints(), 999);
        // At 100 points per second the 0.3 s frame is worth 30 points against a wound of 1, so the
        // result must be cut off at 1000 rather than reach 1029.
        world->frame(frame);
        EXPECT_FLOAT_EQ(walker->hitPoints(), 1000);
        step(10);
        EXPECT_FLOAT_EQ(walker->hitPoints(), 1000);
        EXPECT_EQ(text->text, "100");
    }
}

TEST_F(WalkerHealth, DamageMessageKicksTheRecoilCameraWithoutNeedingAReceiver) {
    spawnPlayer();
    GameObject* recoil = GameObject::create("Recoil", camera);
    auto* probe = recoil->addComponent<KickProbe>();
    walker->recoilCamera = recoil;
    settle();
    player->sendMessage("Damage", 30.0f);
    EXPECT_FLOAT_EQ(walker->hitPoints(), 970);
    ASSERT_EQ(probe->kicks.size(), 1u);
    // The kick is a third of the damage: 30 gives 10.
    EXPECT_FLOAT_EQ(probe->kicks[0], 10);

    LogCapture log;
    walker->recoilCamera = GameObject::create("Bare");
    // An int this time, which must still reach the float parameter of Damage: 970 - 3 = 967. No
    // frame passes in between, so nothing regenerates.
    player->sendMessage("Damage", 3);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    EXPECT_FLOAT_EQ(walker->hitPoints(), 967);
}

TEST_F(WalkerHealth, HurtCryNeverRepeatsTheLastOne) {
    spawnPlayer();
    walker->myAudioSource = player->addComponent<AudioSource>();
    walker->myAudioSource2 = player->addComponent<AudioSource>();
    for (const char* name : {"ouch", "argh", "oof", "ugh"})
        walker->hurtsounds.push_back(Asset<AudioClip>{std::string("test:") + name, silence(name)});
    settle();
    std::set<std::string> heard;
    // The clip at the front counts as the last one played, even before the first cry, so the first
    // pick must avoid it too.
    std::string last = walker->hurtsounds[0]->name();
    for (int i = 0; i < 40; ++i) {
        walker->Damage(1);
        const std::string& now = walker->hurtsounds[0]->name(); // the cry just played moves to the front
        EXPECT_NE(now, last) << "cry " << i;
        heard.insert(now);
        // Copied, because now refers to the front entry, which the next cry replaces.
        last = now;
        EXPECT_EQ(walker->hurtsounds.size(), 4u);
    }
    // Picking only among the clips behind the front one must still let all four be heard over 40
    // cries.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(WalkerHealth, HitPointsAtZeroLeaveOneCorpseAndNoPlayer) {
    std::filesystem::path root = dataDir / "assets";
    std::filesystem::create_directories(root / "resources" / "Walker");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the template is loaded.
    std::ofstream(root / "resources" / "Walker" / "Dead.json")
        << R"({"template": {"name": "DeadPlayer", "tag": "Corpse"}})";
    // The assets root is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    std::filesystem::path previous = assetsRoot();
    setAssetsRoot(root);

    spawnPlayer({3, 0, 2});
    walker->Deadplayer = Resources::load("Walker/Dead");
    ASSERT_TRUE(walker->Deadplayer);
    settle();
    Ref<GameObject> body = player;
    // 1000 - 1000 = 0, so death has to come at zero and not only below it.
    walker->Damage(1000); // exactly zero
    // Several frames, so a death handled anew on each one would leave more than one corpse.
    step(5);
    ASSERT_TRUE(body) << "kept for a continue";
    EXPECT_FALSE(body->activeInHierarchy()) << "but out of play";
    auto corpses = GameObject::findGameObjectsWithTag("Corpse");
    ASSERT_EQ(corpses.size(), 1u);
    EXPECT_NEAR(glm::distance(corpses[0]->transform().position(), Vector3(3, 0, 2)), 0.0f, 0.05f);
    EXPECT_FALSE(GameObject::find("reference")) << "the yaw carrier goes with the player";

    setAssetsRoot(previous);
}

} // namespace
} // namespace sh::testing
