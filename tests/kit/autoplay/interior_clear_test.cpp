// The bot in a furnished interior of three rooms in an L (tests/kit/autoplay/interior_fixture.h):
// it starts where nothing is in sight and has to find its way through the impact door and the
// open doorway to shoot a bulb hanging from a ceiling, the props on the far room's table and a
// vase on a floor, sparing the friendly who walks about among them. It shoots a target from a
// step back when it starts right under or over it, never past a friendly who stands in the
// line of fire, and it leaves a target no spot it can reach sees for a while and looks round
// the rooms. The shipped level runs the clock and the dialogs; its room and waves make way for
// the fixture's.
#include "game/level/level.h"
#include "game/level/levels_controller.h"
#include "kit/autoplay/auto_player.h"
#include "kit/characters/character_body.h"
#include "kit/characters/friendly_brain.h"
#include "runtime/core/application_state.h"
#include "tests/kit/autoplay/interior_fixture.h"
#include "tests/support/progress_world.h"

#include <string>
#include <vector>

namespace sh::testing {
namespace {

struct Placed {
    const char* prop; // under Template/Props/
    Vector3 at;
};

class AutoPilotInterior : public ProgressWorld {
protected:
    void TearDown() override {
        ProgressWorld::TearDown();
        clearQuitRequest();
    }
    // The shipped level with the three rooms in place of its own, one wave of `props` and a
    // friendly at `friendlyAt`, and the player at `start` with the bot at its controls; all
    // in the rooms' own coordinates. The rooms stand well away from the shipped one, so they
    // never meet whatever of it stays.
    LevelsController* play(const std::vector<Placed>& props, const Vector3& friendlyAt, const Vector3& start) {
        if (!SceneManager::loadScene("Gameplay")) return nullptr;
        step();
        LevelsController* levels = LevelsController::instence.get();
        if (!levels || !levels->currentLevel) return nullptr;
        for (Wave& w : levels->currentLevel->levelsWave)
            if (w.waveParent) w.waveParent->setActive(false);
        if (levels->ennviroment) levels->ennviroment->setActive(false);
        threeRooms()->transform().setPosition(away);
        GameObject* wave = GameObject::create("FixtureWave");
        for (const Placed& p : props)
            instantiate(Resources::load(std::string("Template/Props/") + p.prop), away + p.at, Quaternion(1, 0, 0, 0),
                        wave);
        friendly =
            instantiate(Resources::load("Template/Characters/Friendly"), away + friendlyAt, Quaternion(1, 0, 0, 0), wave);
        const int targets = static_cast<int>(props.size());
        levels->currentLevel->levelsWave = {Wave{wave, targets, 1}};
        levels->wavesEnemy = targets;
        levels->levelsFriendly = 1;
        player = GameObject::findWithTag("Player");
        if (!player || !friendly) return nullptr;
        player->transform().setPosition(away + start);
        GameObject::create("AutoPlayer")->addComponent<AutoPlayer>();
        return levels;
    }

    const Vector3 away{40, 0, 0};
    GameObject* player = nullptr;
    GameObject* friendly = nullptr;
};

TEST_F(AutoPilotInterior, ClearsAWaveSpreadOverThreeRooms) {
    struct Case {
        const char* name;
        Vector3 start;
        std::vector<Placed> props;
        Vector3 friendlyAt;
    };
    const Case cases[] = {
        {"from the empty room, through the door one way",
         {1.0f, 0.02f, 1.0f},
         {{"CeilingBulb", {7.6f, 2.7f, 1.6f}}, // overhead in the middle room
          {"Bottle", {6.0f, 0.75f, 8.3f}},     // on the far room's table
          {"Cup", {6.4f, 0.75f, 8.5f}},
          {"Vase", {9.7f, 0, 8.7f}}}, // on the far room's floor, in the corner
         {8.2f, 0, 6.8f}},
        {"from the far room, through the door the other way",
         {7.0f, 0.02f, 6.0f},
         {{"CeilingBulb", {2.5f, 2.7f, 2.0f}}, // overhead in the first room
          {"Vase", {0.4f, 0, 3.6f}},           // in its far corner
          {"Bottle", {6.0f, 0.75f, 8.3f}}},
         {8.0f, 0, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelsController* levels = play(c.props, c.friendlyAt, c.start);
        ASSERT_NE(levels, nullptr);
        constexpr float allowed = 60; // game seconds
        const float started = Time::time();
        while (!LevelsController::isLevelComplete && Time::time() - started < allowed) step();
        EXPECT_TRUE(LevelsController::isLevelComplete)
            << levels->wavesEnemy << " of " << c.props.size() << " targets left after " << allowed << " s";
        EXPECT_FALSE(friendly->getComponent<CharacterBody>()->isDead());
        EXPECT_EQ(levels->levelsFriendly, 1);
    }
}

TEST_F(AutoPilotInterior, ATargetRightOverheadOrUnderfootIsShotFromAStepBack) {
    struct Case {
        const char* name;
        Placed prop;
        Vector3 start;
    };
    const Case cases[] = {
        {"a bulb right overhead", {"CeilingBulb", {2.5f, 2.7f, 2.0f}}, {2.5f, 0.02f, 2.0f}},
        {"a vase at the feet, in the corner", {"SmallVase", {9.9f, 0, 0.3f}}, {9.6f, 0.02f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelsController* levels = play({c.prop}, {8.0f, 0, 7.0f}, c.start);
        ASSERT_NE(levels, nullptr);
        const float started = Time::time();
        while (!LevelsController::isLevelComplete && Time::time() - started < 10) step();
        EXPECT_TRUE(LevelsController::isLevelComplete) << "broken within 10 s";
    }
}

TEST_F(AutoPilotInterior, NeverShootsThroughAFriendlyAndStepsAsideForTheShot) {
    // In the middle room the friendly stands still on the line from the start to the vase.
    LevelsController* levels = play({{"Vase", {9.5f, 0, 2.0f}}}, {7.6f, 0, 2.0f}, {6.0f, 0.02f, 2.0f});
    ASSERT_NE(levels, nullptr);
    friendly->getComponent<FriendlyBrain>()->setEnabled(false);
    const float started = Time::time();
    while (!LevelsController::isLevelComplete && Time::time() - started < 30) step();
    EXPECT_TRUE(LevelsController::isLevelComplete) << "the vase broken within 30 s";
    EXPECT_FALSE(friendly->getComponent<CharacterBody>()->isDead());
    EXPECT_EQ(levels->levelsFriendly, 1);
}

TEST_F(AutoPilotInterior, LeavesATargetNoSpotSeesAndLooksRoundTheRooms) {
    LogCapture log;
    // A bottle shut in a crate no one can see into.
    LevelsController* levels = play({{"Bottle", {2.5f, 0, 3.0f}}}, {8.0f, 0, 2.0f}, {1.0f, 0.02f, 1.0f});
    ASSERT_NE(levels, nullptr);
    GameObject* crate = GameObject::create("Crate");
    for (const auto& [lo, hi] : std::vector<std::pair<Vector3, Vector3>>{{{2.1f, 0, 2.6f}, {2.9f, 0.8f, 2.7f}},
                                                                         {{2.1f, 0, 3.3f}, {2.9f, 0.8f, 3.4f}},
                                                                         {{2.1f, 0, 2.7f}, {2.2f, 0.8f, 3.3f}},
                                                                         {{2.8f, 0, 2.7f}, {2.9f, 0.8f, 3.3f}},
                                                                         {{2.1f, 0.8f, 2.6f}, {2.9f, 0.9f, 3.4f}}})
        solid(crate, "Side", lo, hi);
    crate->transform().setPosition(away);
    bool inB = false, inC = false;
    for (float t = 0; t < 40 && !(inB && inC); t += static_cast<float>(frameTime)) {
        step();
        const Vector3 p = player->transform().position() - away;
        inB = inB || (p.x > 5.3f && p.z < 3.9f);
        inC = inC || p.z > 4.3f;
    }
    EXPECT_TRUE(log.contains(LogLevel::Info, "autoplay: no spot in reach sees Bottle; leaving it for now"));
    EXPECT_TRUE(inB) << "in the middle room";
    EXPECT_TRUE(inC) << "in the far room";
    EXPECT_EQ(levels->wavesEnemy, 1);
}

} // namespace
} // namespace sh::testing
