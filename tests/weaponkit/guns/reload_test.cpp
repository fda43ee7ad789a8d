// Reloads: magazine and reserve arithmetic, the clips each member runs, the charger clip of
// the Kar98, and the locks a reload holds while it runs.
#include "game/weaponkit/akimboshooter.h"
#include "game/weaponkit/kar98.h"
#include "game/weaponkit/mg42_shooter.h"
#include "game/weaponkit/panzershreck.h"
#include "game/weaponkit/springfield.h"
#include "game/weaponkit/trenchgun.h"
#include "tests/weaponkit/guns/gun_world.h"

#include <functional>

namespace sh::testing {
namespace {

// Clip names with their lengths in seconds, shared by the Kar98 and the springfield. Only
// makeKar98 names the "reload" clip, so the springfield is left with the one-by-one clips. The
// charger test below computes with the 0.6 of "reload", so a change here must be carried over
// there.
const std::vector<ClipSpec> boltClips{{"fire", 0.1f},     {"bolt", 0.2f}, {"reload", 0.6f},
                                      {"toReload", 0.2f}, {"once", 0.3f}, {"last", 0.4f}};
// The shell-in-hand test counts on "once" lasting 0.3 s. Two closing clips are needed because a
// reload from an empty magazine ends with "last2" and one from a partly filled magazine with
// "last".
const std::vector<ClipSpec> pumpClips{{"fire", 0.1f}, {"pump", 0.2f}, {"toReload", 0.2f},
                                      {"once", 0.3f}, {"last", 0.4f}, {"last2", 0.4f}};
// "reload2" is longer than "reload" and is given to the MG42 alone, which plays it when few rounds
// are left.
const std::vector<ClipSpec> magazineClips{{"fire", 0.1f}, {"reload", 0.6f}, {"reload2", 0.8f}};

// A template because it relies only on both bolt guns having fields of these names. It leaves
// reloadAnim alone, which is the difference between the two guns in this test.
template <class Gun>
void boltNames(Gun* g) {
    g->fireAnim = "fire";
    g->boltactionAnim = "bolt";
    g->toReloadAnim = "toReload";
    g->reloadOnceAnim = "once";
    g->reloadLastAnim = "last";
}

class ReloadCases;

// One reload from start to end: the state to set up, how it is triggered, and the rounds and clips
// expected afterwards.
struct Case {
    const char* what;
    // A function rather than a finished gun, because the loop rebuilds the world before each row.
    // A gun made while the table is filled would be gone by the time its row runs.
    std::function<Firearm*(ReloadCases&)> make;
    int clip;     // magazine size (the draw takes it from the full magazine)
    int left;     // rounds in the magazine when the reload starts
    int reserve;  // rounds in reserve
    bool pressed; // "Reload" pressed; otherwise the empty magazine starts it
    int magazine; // afterwards
    int reserveAfter;
    std::vector<std::string> clips; // clips the reload ran, in order
};

class ReloadCases : public GunWorld {
public:
    // The Kar98 gets both ways of loading: "reload" for an empty magazine, and the toReload, once,
    // last chain for topping up.
    Firearm* makeKar98() {
        auto* g = addGun<Kar98>(1, boltClips);
        boltNames(g);
        g->reloadAnim = "reload";
        return g;
    }
    Firearm* makeSpringfield() {
        auto* g = addGun<springfield>(2, boltClips);
        boltNames(g);
        return g;
    }
    // The trenchgun spells its clip fields differently and has a pump instead of a bolt, so
    // boltNames cannot serve it.
    Firearm* makeTrenchgun() {
        auto* g = addGun<trenchgun>(3, pumpClips);
        g->fireAnim = "fire";
        g->pumpAnim = "pump";
        g->toreloadAnim = "toReload";
        g->reloadonceAnim = "once";
        g->reloadlastAnim = "last";
        g->reloadlast2Anim = "last2";
        return g;
    }
    // The if constexpr drops the reload2Anim line for the other guns at compile time, so they need
    // no such field.
    template <class Gun>
    Firearm* makeMagazineGun(int slot) {
        auto* g = addGun<Gun>(slot, magazineClips);
        g->fireAnim = "fire";
        g->reloadAnim = "reload";
        if constexpr (std::is_same_v<Gun, MG42Shooter>) g->reload2Anim = "reload2";
        return g;
    }
};

TEST_F(ReloadCases, MagazineAndReserveComeOutRightForEveryMember) {
    // A magazine reload drops what was left: the MG42 with 5 rounds ends at 20 and pays a full 20
    // from the reserve, 100 - 20 = 80. The pistols lose their 3 and get the 10 the reserve holds.
    // Guns loaded round by round keep theirs: the springfield has 2, misses 3, finds 2 in reserve
    // and ends at 4. There two rounds take two "once" clips and then "last", while the Kar98 gets
    // its two rounds from one "once" and "last".
    const Case cases[] = {
        {"MG42 with 5 of 20 left drops them and takes a full belt",
         [](ReloadCases& w) { return w.makeMagazineGun<MG42Shooter>(4); },
         20,
         5,
         100,
         true,
         20,
         80,
         {"reload"}},
        {"MG42 with 2 left uses the short clip",
         [](ReloadCases& w) { return w.makeMagazineGun<MG42Shooter>(4); },
         20,
         2,
         100,
         true,
         20,
         80,
         {"reload2"}},
        {"pistols take what the reserve has",
         [](ReloadCases& w) { return w.makeMagazineGun<akimboshooter>(6); },
         12,
         3,
         10,
         true,
         10,
         0,
         {"reload"}},
        {"launcher reloads by itself when empty",
         [](ReloadCases& w) { return w.makeMagazineGun<panzershreck>(5); },
         1,
         0,
         3,
         false,
         1,
         2,
         {"reload"}},
        {"Kar98 from empty with 7 in reserve",
         [](ReloadCases& w) { return w.makeKar98(); },
         20,
         0,
         7,
         false,
         7,
         0,
         {"reload"}},
        {"Kar98 with 18 of 20 loads once, then the last",
         [](ReloadCases& w) { return w.makeKar98(); },
         20,
         18,
         50,
         true,
         20,
         48,
         {"toReload", "once", "last"}},
        {"springfield missing 3 with 2 in reserve",
         [](ReloadCases& w) { return w.makeSpringfield(); },
         5,
         2,
         2,
         true,
         4,
         0,
         {"toReload", "once", "once", "last"}},
        {"trenchgun missing 3 with 2 in reserve",
         [](ReloadCases& w) { return w.makeTrenchgun(); },
         8,
         5,
         2,
         true,
         7,
         0,
         {"toReload", "once", "once", "last"}},
        {"trenchgun from empty closes with the pump",
         [](ReloadCases& w) { return w.makeTrenchgun(); },
         2,
         0,
         10,
         false,
         2,
         8,
         {"toReload", "once", "once", "last2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp before the first row and runs TearDown after the
        // last, so this order keeps the calls paired while each row starts in a fresh world.
        TearDown();
        SetUp();
        Firearm* gun = c.make(*this);
        // The full magazine must be in place before arm(), as the draw takes clipSize from it. The
        // rounds really left are set only after that, or the gun would count them as a full
        // magazine.
        gun->currentammo = c.clip;
        gun->ammo = c.reserve;
        // The world holds just this row's gun, so the last slot is the one to draw.
        arm(static_cast<int>(selector->weapons.size()) - 1);
        ASSERT_EQ(gun->clipSize, c.clip);
        gun->currentammo = c.left;
        // One step with the key down is enough to start the reload. In the other rows the empty
        // magazine must start it within that same step.
        if (c.pressed) hold(KeyCode::R);
        step();
        hold(KeyCode::R, false);
        EXPECT_TRUE(gun->isreloading);
        EXPECT_FALSE(selector->canswitch) << "no switching while loading";
        // The run has to outlast the longest chain, toReload, once, once and a closing clip: 0.2 +
        // 0.3 + 0.3 + 0.4 = 1.2 s.
        std::vector<std::string> ran = runLogging(clipsOf(gun), 4);
        EXPECT_EQ(ran, c.clips);
        EXPECT_EQ(gun->currentammo, c.magazine);
        EXPECT_EQ(gun->ammo, c.reserveAfter);
        EXPECT_EQ(selector->reserve(), c.reserveAfter) << "the slot's reserve follows the gun's";
        // Each lock taken at the start must be released at the end, or the player could no longer
        // aim or change guns.
        EXPECT_FALSE(gun->isreloading);
        EXPECT_TRUE(gun->canaim);
        EXPECT_TRUE(selector->canswitch);
    }
}

TEST_F(ReloadCases, ReloadIsRefusedWithAFullMagazineOrAnEmptyReserve) {
    struct Refusal {
        const char* what;
        int left;
        int reserve;
    };
    // No magazine is set before arm() here, so the draw takes the Kar98's own 20 rounds as full,
    // which makes the 20 in the first row a full magazine.
    for (const Refusal& c : {Refusal{"full magazine", 20, 50}, Refusal{"nothing in reserve", 5, 0}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Firearm* gun = makeKar98();
        gun->ammo = c.reserve;
        arm(1);
        gun->currentammo = c.left;
        // The key stays down for all five steps, so a reload that began a few frames late would
        // show as well.
        hold(KeyCode::R);
        step(5);
        EXPECT_FALSE(gun->isreloading);
        EXPECT_EQ(gun->currentammo, c.left);
        EXPECT_TRUE(selector->canswitch);
    }
}

TEST_F(ReloadCases, Kar98HidesItsChargerClipForThreeTenthsOfTheReloadClip) {
    auto* gun = static_cast<Kar98*>(makeKar98());
    GameObject* charger = GameObject::create("Charger", &gun->gameObject());
    gun->clipShell = charger;
    gun->ammo = 30;
    arm(1);
    // Emptying the magazine after the draw starts the reload without a key, and through the single
    // "reload" clip rather than the chain.
    gun->currentammo = 0;
    int hiddenFrames = 0;
    int reloadFrames = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        if (!charger->activeSelf()) ++hiddenFrames;
        if (gun->isreloading) ++reloadFrames;
    }
    // Frames times frame length gives seconds: hidden for 0.3 * 0.6 = 0.18 s of a reload that
    // takes 0.6 s.
    EXPECT_NEAR(hiddenFrames * frameTime, 0.3 * 0.6, 0.021);
    EXPECT_NEAR(reloadFrames * frameTime, 0.6, 0.021);
    EXPECT_TRUE(charger->activeSelf());
    EXPECT_EQ(gun->currentammo, 20);
}

TEST_F(ReloadCases, TrenchgunShowsTheShellInHandWhileEachGoesIn) {
    auto* gun = static_cast<trenchgun*>(makeTrenchgun());
    GameObject* shellInHand = GameObject::create("HandShell", &gun->gameObject());
    gun->handshell = shellInHand;
    // Drawing with 4 makes 4 the full magazine. Lowering it to 2 after the draw leaves exactly two
    // shells to load.
    gun->currentammo = 4;
    gun->ammo = 10;
    arm(3);
    EXPECT_FALSE(shellInHand->activeSelf()) << "the draw puts it away";
    gun->currentammo = 2;
    tap(KeyCode::R);
    // Two shells: each in hand for the first 0.3 of its 0.3 s clip.
    int shownFrames = 0;
    for (int i = 0; i < 100; ++i) {
        // Counted before the step, so the state tap() leaves behind is included.
        if (shellInHand->activeSelf()) ++shownFrames;
        step();
    }
    // Two shells at 0.3 * 0.3 = 0.09 s each make 0.18 s in all.
    EXPECT_NEAR(shownFrames * frameTime, 2 * 0.3 * 0.3, 0.05);
    EXPECT_EQ(gun->currentammo, 4);
    EXPECT_FALSE(shellInHand->activeSelf());
}

TEST_F(ReloadCases, AGunPutAwayMidReloadStartsTheReloadAgainWhenDrawn) {
    Firearm* gun = makeMagazineGun<MG42Shooter>(4);
    gun->ammo = 100;
    arm(4);
    gun->currentammo = 5;
    tap(KeyCode::R);
    // Five steps stop well inside the 0.6 s clip, so the gun is put away with the reload running.
    step(5);
    ASSERT_TRUE(gun->isreloading);
    selector->hideWeapons(true); // climbing a ladder puts it away
    step(2);
    ASSERT_FALSE(gun->gameObject().activeSelf());
    // Rounds move at the end of the clip, not at its start, so an interrupted reload costs
    // nothing.
    EXPECT_EQ(gun->currentammo, 5) << "cut short before the new belt went in";
    selector->hideWeapons(false);
    step(2);
    EXPECT_TRUE(gun->isreloading);
    // One second covers the whole 0.6 s clip from its beginning. The switch lock must then be
    // free, though the first reload never reached its end.
    stepSeconds(1);
    EXPECT_EQ(gun->currentammo, 20);
    EXPECT_FALSE(gun->isreloading);
    EXPECT_TRUE(selector->canswitch);
}

} // namespace
} // namespace sh::testing
