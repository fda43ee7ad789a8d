// Every shipped level file, built the way the game builds it for play: it loads without an
// error, keeps the rules the level flow relies on, has the numbers of the level design table,
// and every place of every prop stands on something, is seen and can be reached from where the
// player walks. Enemies of a later wave come in away from where the player stands.
#include "game/level/level_builder.h"
#include "game/level/level_rules.h"
#include "game/level/levels_controller.h"
#include "game/level/prop_places.h"
#include "game/level/props/breakable_prop.h"
#include "game/progress/prefs_manager.h"
#include "kit/characters/character_body.h"
#include "platform/physics/layers.h"
#include "platform/physics/queries.h"
#include "tests/support/level_data.h"
#include "tests/support/progress_world.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <fstream>
#include <map>
#include <set>

namespace sh::testing {
namespace {

std::vector<int> levelNumbers() {
    std::vector<int> n(LevelFiles::list().size());
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = static_cast<int>(i);
    return n;
}

class ShippedLevel : public ProgressWorld, public ::testing::WithParamInterface<int> {
protected:
    // The level built and set up by the real Gameplay scene, or null (with a failure).
    Level* build() {
        PrefsManager::setCurrentLevel(GetParam());
        if (!SceneManager::loadScene("Gameplay")) return nullptr;
        step();
        LevelsController* c = LevelsController::instence.get();
        return c && c->currentLevel ? c->currentLevel.get() : nullptr;
    }
};

TEST_P(ShippedLevel, BuildsWithoutAnErrorAndKeepsTheLevelRules) {
    LogCapture log;
    Level* level = build();
    ASSERT_NE(level, nullptr) << LevelFiles::list()[GetParam()];
    for (const std::string& line : log.texts(LogLevel::Error)) ADD_FAILURE() << line;
    for (const LevelProblem& p : checkLevel(*level)) ADD_FAILURE() << p.field << " " << p.what;
    // Only this level was read: the controller's other entries stay empty.
    const auto& levels = LevelsController::instence->levels;
    ASSERT_EQ(levels.size(), LevelFiles::list().size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(static_cast<bool>(levels[i]), static_cast<int>(i) == GetParam()) << "level " << i;
}

// ---- the design table --------------------------------------------------------------------

struct DesignWave {
    std::map<std::string, int> props; // item kind -> count
    int enemies = 0, friendlies = 0;
};
struct Design {
    const char* mode;
    int time, three, two; // time is 0 for FreeTime
    std::vector<DesignWave> waves;
    int headShots, cashPerStar;
};

using P = std::map<std::string, int>;
// clang-format off
const Design design[] = {
    {"FreeTime", 0, 40, 80, {{P{{"bottle", 3}, {"cup", 2}, {"plate", 1}}}}, 0, 100},
    {"TimeTrial", 90, 60, 30, {{P{{"bottle", 4}, {"Vase", 2}}}, {P{{"ceilingBulb", 2}, {"TV", 1}}}}, 0, 120},
    {"FreeTime", 0, 60, 120, {{P{{"plate", 3}, {"cup", 3}, {"Melon", 2}}}, {P{{"Watermelon", 1}, {"smallVase", 2}, {"bottle", 2}}}}, 0, 140},
    {"TimeTrial", 120, 80, 40, {{P{{"Desk", 2}, {"Laptop", 1}, {"Plant", 2}}}, {P{{"ceilingBulb", 2}, {"LCD", 1}}, 2}}, 0, 160},
    {"TimeTrial", 150, 100, 50, {{P{{"bottle", 4}, {"cup", 2}}}, {P{{"Vase", 2}, {"TV", 1}}, 2}, {P{{"Rabbit", 1}}, 2, 1}}, 1, 200},
    {"FreeTime", 0, 70, 140, {{P{{"Laptop", 4}, {"LCD", 3}}}, {P{{"Desk", 3}, {"Plant", 2}}, 2, 2}}, 0, 220},
    {"TimeTrial", 150, 100, 50, {{P{{"cup", 3}, {"plate", 3}, {"bottle", 2}}}, {P{{"ceilingBulb", 3}, {"TV", 2}}, 3, 1}}, 1, 240},
    {"TimeTrial", 160, 110, 60, {{P{{"WoodenBox", 2}, {"Pallet", 2}}}, {P{{"LCD", 4}}, 3}, {P{{"MetalBarrell", 2}}, 2, 2}}, 2, 260},
    {"FreeTime", 0, 90, 160, {{P{{"Laptop", 5}, {"Plant", 2}}, 2}, {P{{"Vase", 3}}, 3, 2}}, 2, 280},
    {"TimeTrial", 180, 120, 60, {{P{{"TV", 3}, {"LCD", 3}}, 2}, {P{{"ceilingBulb", 4}}, 3, 1}, {P{{"girl", 2}}, 4, 1}}, 3, 320},
    {"FreeTime", 0, 80, 150, {{P{{"Vase", 3}, {"smallVase", 3}}}, {P{{"Rabbit", 2}, {"girl", 2}}, 2, 1}}, 1, 340},
    {"TimeTrial", 180, 120, 70, {{P{{"plate", 4}, {"cup", 4}}}, {P{{"TV", 2}, {"Plant", 2}}, 3, 2}}, 2, 360},
    {"TimeTrial", 200, 130, 70, {{P{{"woodenBarrel", 2}, {"MetalBarrell", 2}}}, {P{{"Vase", 3}, {"Desk", 2}}, 4}, {P{{"Watermelon", 2}, {"Melon", 2}}, 3, 2}}, 3, 380},
    {"FreeTime", 0, 100, 180, {{P{{"smallVase", 4}, {"girl", 2}}, 3}, {P{{"ceilingBulb", 3}, {"LCD", 2}}, 4, 2}}, 3, 400},
    {"TimeTrial", 220, 150, 80, {{P{{"TV", 3}, {"Laptop", 2}}, 3}, {P{{"Rabbit", 2}, {"girl", 2}}, 4, 2}, {P{{"Vase", 4}}, 5, 1}}, 4, 450},
    {"FreeTime", 0, 90, 170, {{P{{"WoodenBox", 4}, {"Pallet", 3}}}, {P{{"MetalBarrell", 3}, {"woodenBarrel", 3}}, 3}}, 1, 480},
    {"TimeTrial", 200, 140, 70, {{P{{"bottle", 6}, {"WoodenBox", 2}}, 2}, {P{{"MetalBarrell", 4}}, 4, 2}}, 3, 500},
    {"TimeTrial", 220, 150, 80, {{P{{"Pallet", 4}, {"TV", 2}}, 3}, {P{{"ceilingBulb", 3}, {"LCD", 3}}, 4, 1}, {P{{"MetalBarrell", 2}}, 5, 2}}, 4, 550},
    {"FreeTime", 0, 110, 200, {{P{{"woodenBarrel", 5}, {"WoodenBox", 3}}, 4}, {P{{"MetalBarrell", 4}, {"Plant", 2}}, 5, 2}}, 4, 600},
    {"TimeTrial", 240, 160, 90, {{P{{"WoodenBox", 4}, {"Pallet", 2}}, 4}, {P{{"TV", 3}, {"LCD", 3}}, 5, 2}, {P{{"MetalBarrell", 3}, {"woodenBarrel", 3}}, 6, 2}}, 5, 700},
};
// clang-format on

// The item kind each prop template stands for.
const std::map<std::string, std::string> kindOf{
    {"Template/Props/Bottle", "bottle"},           {"Template/Props/Cup", "cup"},
    {"Template/Props/Plate", "plate"},             {"Template/Props/Vase", "Vase"},
    {"Template/Props/SmallVase", "smallVase"},     {"Template/Props/CeilingBulb", "ceilingBulb"},
    {"Template/Props/Television", "TV"},           {"Template/Props/Monitor", "LCD"},
    {"Template/Props/Laptop", "Laptop"},           {"Template/Props/DeskLamp", "Desk"},
    {"Template/Props/Plant", "Plant"},             {"Template/Props/Melon", "Melon"},
    {"Template/Props/Watermelon", "Watermelon"},   {"Template/Props/RabbitStatue", "Rabbit"},
    {"Template/Props/GirlStatue", "girl"},         {"Template/Props/WoodenBox", "WoodenBox"},
    {"Template/Props/WoodenTray", "Pallet"},       {"Template/Props/MetalBarrel", "MetalBarrell"},
    {"Template/Props/WoodenBarrel", "woodenBarrel"},
};

TEST_P(ShippedLevel, HasTheNumbersOfTheLevelDesign) {
    const int n = GetParam();
    if (n >= static_cast<int>(std::size(design))) GTEST_SKIP() << "a level beyond the design table";
    const Design& want = design[n];
    const LevelData data = readLevelData(n);
    EXPECT_EQ(data.type, std::string("Level") + want.mode);
    const nlohmann::json& f = data.fields;
    if (want.time) {
        EXPECT_EQ(f.value("levelsTime", -1), want.time);
    }
    EXPECT_EQ(f.value("timeFor3Star", -1), want.three);
    EXPECT_EQ(f.value("timeFor2Star", -1), want.two);
    EXPECT_EQ(f.value("headShotCount", 0), want.headShots);
    EXPECT_EQ(data.cashFor1Star, want.cashPerStar);
    EXPECT_EQ(data.perHeadShot, 100);
    EXPECT_EQ(data.perFriendly, 50);

    // What each wave's root holds, read from the file by template.
    std::ifstream in(LevelFiles::list()[n]);
    const nlohmann::json root = nlohmann::json::parse(in).at("template");
    std::map<std::string, const nlohmann::json*> byId;
    const nlohmann::json children = root.value("children", nlohmann::json::array());
    for (const auto& child : children)
        if (child.contains("id")) byId["@" + child.at("id").get<std::string>()] = &child;
    const auto& waves = f.at("levelsWave");
    ASSERT_EQ(waves.size(), want.waves.size());
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const nlohmann::json* parent = byId[waves[w].at("waveParent").get<std::string>()];
        ASSERT_NE(parent, nullptr) << "wave " << w;
        DesignWave got;
        for (const auto& o : parent->value("children", nlohmann::json::array())) {
            const std::string t = o.value("template", std::string());
            if (t == "Template/Characters/Enemy") ++got.enemies;
            else if (t == "Template/Characters/Friendly") ++got.friendlies;
            else if (kindOf.count(t)) ++got.props[kindOf.at(t)];
            else ADD_FAILURE() << "wave " << w << " holds \"" << o.value("name", t) << "\", neither prop nor character";
        }
        const DesignWave& expect = want.waves[w];
        EXPECT_EQ(got.props, expect.props) << "wave " << w;
        EXPECT_EQ(got.enemies, expect.enemies) << "wave " << w;
        EXPECT_EQ(got.friendlies, expect.friendlies) << "wave " << w;
        int props = 0;
        for (const auto& [kind, count] : expect.props) props += count;
        EXPECT_EQ(waves[w].value("levelsProp", 0), props + expect.enemies) << "wave " << w;
    }
}

// ---- placement ---------------------------------------------------------------------------

constexpr int scenery = ~(Layers::bit(Layers::Breakable) | Layers::bit(Layers::Player) |
                          Layers::bit(Layers::Enemy) | Layers::bit(Layers::Debris) |
                          Layers::bit(Layers::Weapon) | Layers::bit(Layers::IgnoreRaycast));

// Where the player can stand and walk to from the start: a 0.2 m grid over the floor, flooded
// from the start through every gap a body fits (doors count as open: walking into them does).
class WalkMap {
public:
    // Fine enough that a 0.9 m doorway has cells a body fits in, whatever the grid's offset.
    static constexpr float cell = 0.2f, eye = 1.6f, body = 0.3f;

    WalkMap(const Vector3& start, const Vector3& low, const Vector3& high) : origin_(low) {
        nx_ = static_cast<int>((high.x - low.x) / cell) + 1;
        nz_ = static_cast<int>((high.z - low.z) / cell) + 1;
        reached_.assign(static_cast<std::size_t>(nx_ * nz_), false);
        std::deque<std::pair<int, int>> open;
        const int sx = static_cast<int>(std::lround((start.x - low.x) / cell)),
                  sz = static_cast<int>(std::lround((start.z - low.z) / cell));
        floorY_ = start.y;
        if (!stands(sx, sz)) return;
        reached_[index(sx, sz)] = true;
        open.push_back({sx, sz});
        while (!open.empty()) {
            auto [x, z] = open.front();
            open.pop_front();
            spots_.push_back(at(x, z));
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int X = x + dx, Z = z + dz;
                if (X < 0 || Z < 0 || X >= nx_ || Z >= nz_ || reached_[index(X, Z)] || !stands(X, Z)) continue;
                if (!passes(at(x, z), at(X, Z))) continue;
                reached_[index(X, Z)] = true;
                open.push_back({X, Z});
            }
        }
    }
    const std::vector<Vector3>& spots() const { return spots_; }

private:
    std::size_t index(int x, int z) const { return static_cast<std::size_t>(z * nx_ + x); }
    Vector3 at(int x, int z) const { return {origin_.x + x * cell, floorY_, origin_.z + z * cell}; }
    bool stands(int x, int z) const {
        const Vector3 p = at(x, z);
        if (!Physics::raycast(p + Vector3(0, 0.4f, 0), Vector3(0, -1, 0), 0.6f, scenery, QueryTriggerInteraction::Ignore))
            return false;
        return Physics::overlapSphere(p + Vector3(0, 1.0f, 0), body, scenery, QueryTriggerInteraction::Ignore).empty() &&
               Physics::overlapSphere(p + Vector3(0, 0.55f, 0), body, scenery, QueryTriggerInteraction::Ignore).empty();
    }
    static bool passes(const Vector3& a, const Vector3& b) {
        RaycastHit hit;
        const Vector3 d = b - a;
        return !Physics::sphereCast(a + Vector3(0, 0.55f, 0), body * 0.9f, glm::normalize(d), hit, glm::length(d),
                                    scenery, QueryTriggerInteraction::Ignore);
    }

    Vector3 origin_;
    float floorY_ = 0;
    int nx_ = 0, nz_ = 0;
    std::vector<bool> reached_;
    std::vector<Vector3> spots_;
};

// How far an object reaches up and down along the vertical through its origin, found by rays
// that see only the object's own colliders; its middle is the aim point.
struct Extent {
    Vector3 centre{0};
    float top = 0, bottom = 0;
};
Extent extentOf(const GameObject& o) {
    const Vector3 p = o.transform().position();
    Extent e{p, p.y, p.y};
    auto own = [&](const Vector3& from, const Vector3& dir, float& out) {
        for (const RaycastHit& h : Physics::raycastAll(from, dir, 4.0f, Layers::bit(Layers::Breakable),
                                                       QueryTriggerInteraction::Ignore))
            if (h.gameObject && (h.gameObject == &o || h.gameObject->transform().isChildOf(o.transform()))) {
                out = h.point.y;
                return true;
            }
        return false;
    };
    const bool up = own(p - Vector3(0, 1.5f, 0), Vector3(0, 1, 0), e.bottom);
    const bool down = own(p + Vector3(0, 2.5f, 0), Vector3(0, -1, 0), e.top);
    if (up && down) e.centre.y = (e.top + e.bottom) / 2;
    return e;
}

// Every object of the level that must be broken: props, and the places each may stand in.
struct Target {
    GameObject* object;
    std::string what;
    bool hangs; // a ceiling bulb hangs from its fitting
};

std::vector<Target> targetsOf(const Level& level) {
    std::vector<Target> out;
    for (std::size_t w = 0; w < level.levelsWave.size(); ++w)
        for (const auto& child : level.levelsWave[w].waveParent->children())
            if (BreakableProp::on(*child))
                out.push_back({child.get(), "wave " + std::to_string(w) + " " + child->name(),
                               child->name().find("CeilingBulb") != std::string::npos});
    return out;
}

// Shows every wave, and steps once so the physics world knows where everything stands.
void showEveryWave(Level& level) {
    for (const Wave& w : level.levelsWave) w.waveParent->setActive(true);
}

bool seenFrom(const std::vector<Vector3>& spots, const GameObject& target, const Vector3& aim, Vector3& from) {
    for (const Vector3& s : spots) {
        const Vector3 eye = s + Vector3(0, WalkMap::eye, 0);
        const Vector3 d = aim - eye;
        const float distance = glm::length(d);
        if (distance > 25) continue;
        RaycastHit hit;
        // The ray may end on the target's own collider or just short of the aim point.
        if (!Physics::raycast(eye, d / distance, hit, distance - 0.12f, scenery, QueryTriggerInteraction::Ignore) ||
            (hit.gameObject && hit.gameObject->transform().isChildOf(target.transform()))) {
            from = s;
            return true;
        }
    }
    return false;
}

TEST_P(ShippedLevel, EveryPlaceOfEveryPropStandsOnSomethingAndIsSeenFromWhereThePlayerWalks) {
    Level* level = build();
    ASSERT_NE(level, nullptr);
    // Doors count as open for the walk: walking into an impact door opens it, and a tap opens
    // the other kind.
    for (Behaviour* b : level->gameObject().getComponentsInChildren<Behaviour>(true))
        if (b->type() && (b->type()->name == "DoorController" || b->type()->name == "Door"))
            b->gameObject().setActive(false);
    showEveryWave(*level);
    step();

    const Vector3 start = level->playerStartPosition ? level->playerStartPosition->position()
                                                     : GameObject::findWithTag("Player")->transform().position();
    Transform* interiorRoot = level->gameObject().transform().find("Interior");
    ASSERT_NE(interiorRoot, nullptr) << "the level names its interior";
    const GameObject& interior = interiorRoot->gameObject();
    // The walk grid covers the interior's floor plan: every object's position in it.
    Vector3 lo(1e9f), hi(-1e9f);
    for (Transform* t : interior.getComponentsInChildren<Transform>(true)) {
        lo = glm::min(lo, t->position() - Vector3(1));
        hi = glm::max(hi, t->position() + Vector3(1));
    }
    const WalkMap walk(start, lo, hi);
    ASSERT_GT(walk.spots().size(), 20u) << "the player has room to walk from the start";

    int checked = 0;
    for (const Target& t : targetsOf(*level)) {
        PropPlaces* places = t.object->getComponent<PropPlaces>();
        const std::size_t count = places ? places->places.size() : 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (places) places->standAt(i);
            step(); // the prop's colliders follow it
            const std::string where = t.what + " place " + std::to_string(i);
            const Vector3 p = t.object->transform().position();
            const Extent e = extentOf(*t.object);
            if (t.hangs) {
                EXPECT_TRUE(Physics::raycast(Vector3(p.x, e.top - 0.02f, p.z), Vector3(0, 1, 0), 0.8f, scenery,
                                             QueryTriggerInteraction::Ignore))
                    << where << " hangs from a ceiling";
            } else {
                RaycastHit under;
                const bool stands = Physics::raycast(Vector3(p.x, e.bottom + 0.05f, p.z), Vector3(0, -1, 0), under,
                                                     0.15f, scenery, QueryTriggerInteraction::Ignore);
                EXPECT_TRUE(stands) << where << " at " << p.x << "," << p.y << "," << p.z << " stands on something";
                // What it stands on is no higher than a tall shelf or a rack's second deck.
                EXPECT_LE(e.bottom, 2.3f) << where << " stands within reach of the eye";
            }
            Vector3 from;
            EXPECT_TRUE(seenFrom(walk.spots(), *t.object, e.centre, from))
                << where << " at " << p.x << "," << p.y << "," << p.z << " is seen from somewhere the player walks";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_P(ShippedLevel, LaterWavesEnemiesAppearAwayFromThePlayer) {
    constexpr float clearance = 4.0f;
    Level* level = build();
    ASSERT_NE(level, nullptr);
    const Vector3 start = GameObject::findWithTag("Player")->transform().position();
    for (std::size_t w = 1; w < level->levelsWave.size(); ++w) {
        // Where the player may stand when the wave begins: at the start, or by what the last
        // wave asked to break.
        std::vector<Vector3> playerSpots{start};
        for (const auto& child : level->levelsWave[w - 1].waveParent->children())
            if (BreakableProp::on(*child)) playerSpots.push_back(child->transform().position());
        for (CharacterBody* b : level->levelsWave[w].waveParent->getComponentsInChildren<CharacterBody>(true)) {
            if (b->friendly) continue;
            const Vector3 at = b->transform().position();
            for (const Vector3& spot : playerSpots)
                EXPECT_GE(glm::length(Vector2(at.x - spot.x, at.z - spot.z)), clearance)
                    << "wave " << w << " " << b->name() << " at " << at.x << "," << at.z << " by the player at "
                    << spot.x << "," << spot.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLevel, ::testing::ValuesIn(levelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace sh::testing
