// Level files a player writes: one dropped into an added folder plays after the shipped ones,
// the seed picks each prop's place (the same seed the same places), and a file that is broken
// in its JSON or its rules is refused whole, naming the file and the field, and the player is
// sent back to the menu.
#include "game/level/level_builder.h"
#include "game/level/levels_controller.h"
#include "game/level/prop_places.h"
#include "game/level/ui_controller.h"
#include "game/level/props/breakable_prop.h"
#include "game/progress/prefs_manager.h"
#include "tests/settings/temp_dir.h"
#include "tests/support/progress_world.h"

#include <fstream>
#include <set>

namespace sh::testing {
namespace {

// A small level in the shipped flat: one wave of three bottles on the coffee table, each with
// three places.
std::string levelText(const std::string& levelFields, const std::string& waveChildren = "") {
    // The prop's own position repeats its first place. The three places differ in x, so a prop's x
    // and z are enough to tell which one it took.
    const std::string bottle = R"({"template": "Template/Props/Bottle", "transform": {"position": [-0.3, 0.42, 3.0]},
        "components": [{"type": "PropPlaces", "fields": {"places": [
            {"position": [-0.3, 0.42, 3.0]}, {"position": [0.0, 0.42, 3.05]}, {"position": [0.3, 0.42, 2.95]}]}}]})";
    // The ids given here are what the fields refer to as "@wave0" and "@start#Transform". Child
    // order matters too: the wave is child 2, and the missing-template case below expects that
    // index in the error's path.
    return R"({"template": {"name": "MyLevel", "active": false,
        "components": [{"type": "LevelFreeTime", "fields": {)" +
           levelFields + R"(}}],
        "children": [{"template": "Interiors/Flat", "name": "Interior"},
                     {"name": "PlayerStart", "id": "start", "transform": {"position": [0, 0, -2.6]}},
                     {"name": "Wave0", "id": "wave0", "children": [)" +
           (waveChildren.empty() ? bottle + "," + bottle + "," + bottle : waveChildren) + "]}]}}";
}
// The target count has to match the three default bottles, and the three-star time has to stay
// below the two-star time. Cases that break one of these rules write their own fields instead of
// appending to this text.
const std::string goodFields = R"("LevelStartMessage": "试试看!", "ItemsList": "瓶子",
    "levelsWave": [{"waveParent": "@wave0", "levelsProp": 3}], "timeFor3Star": 20, "timeFor2Star": 40,
    "cashFor1Star": 10, "playerStartPosition": "@start#Transform")";

// Gives each test a temporary folder registered as a source of levels, and a way to play the first
// level found there.
class PlayerLevels : public ProgressWorld {
protected:
    void SetUp() override {
        ProgressWorld::SetUp();
        // Counted before the folder is added: level numbers start at zero, so the count of shipped
        // levels is also the number of the first added one.
        shipped = static_cast<int>(LevelFiles::list().size());
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(LevelFiles::addFolder(folder.string()));
    }
    void TearDown() override {
        // The added folders are static state and would otherwise carry over into the next test,
        // pointing at this test's temporary directory.
        LevelFiles::clearAddedFolders();
        ProgressWorld::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a level is loaded. Writing to the same name again replaces the old text.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Plays the first added level; the controller's level, or null.
    Level* play() {
        // The level number has to be stored before the scene loads, since that is how the scene
        // learns which level to build.
        PrefsManager::setCurrentLevel(shipped);
        if (!SceneManager::loadScene("Gameplay")) return nullptr;
        step();
        LevelsController* c = LevelsController::instence.get();
        return c && c->currentLevel ? c->currentLevel.get() : nullptr;
    }
    std::vector<Vector3> placesTaken(Level& level) {
        std::vector<Vector3> at;
        // Passing true takes in inactive props as well. The positions come from the file's place
        // list and not from the transforms, so settling physics cannot alter them.
        for (PropPlaces* p : level.gameObject().getComponentsInChildren<PropPlaces>(true))
            at.push_back(p->places[static_cast<std::size_t>(p->chosen())].position);
        return at;
    }

    test::TempDir temp;
    // Initialised from temp, so it must stay declared after it.
    std::filesystem::path folder = temp.path() / "levels";
    int shipped = 0;
};

TEST_F(PlayerLevels, AnAddedLevelPlaysAfterTheShippedOnesAndCompletes) {
    write("50-mine.json", levelText(goodFields));
    Level* level = play();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "MyLevel");
    EXPECT_EQ(LevelsController::instence->playedLevel(), shipped);
    EXPECT_NEAR(GameObject::findWithTag("Player")->transform().position().z, -2.6f, 1e-3f) << "at the level's start";
    UIController::instence->OnCLickLevelStart();
    step();
    // Breaks all three bottles, which meets the wave's levelsProp of 3 and, with only one wave,
    // ends the level.
    for (const auto& prop : level->levelsWave[0].waveParent->children()) BreakableProp::on(*prop)->Crushing();
    stepSeconds(2);
    EXPECT_TRUE(LevelsController::isLevelComplete);
}

TEST_F(PlayerLevels, TheSeedPicksEachPropsPlaceAndTheSameSeedPicksTheSame) {
    write("50-mine.json", levelText(goodFields));
    std::set<std::vector<float>> runs;
    // Seed 1 comes round again at the end, after five other seeds, to show that nothing from the
    // runs between leaks into the choice.
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 1}) {
        // Seeding comes before play() because the places are drawn while the level is being built.
        Random::seed(seed);
        Level* level = play();
        ASSERT_NE(level, nullptr);
        // Flattens the run to x and z for each of three bottles, six numbers in all. They are
        // copied from the places themselves, so two runs can be compared exactly.
        std::vector<float> key;
        for (const Vector3& p : placesTaken(*level)) key.insert(key.end(), {p.x, p.z});
        ASSERT_EQ(key.size(), 6u);
        // Three bottles share three places: each gets one of its own.
        const std::set<std::pair<float, float>> spots{{key[0], key[1]}, {key[2], key[3]}, {key[4], key[5]}};
        EXPECT_EQ(spots.size(), 3u);
        // The prop stands where its chosen place says.
        for (PropPlaces* p : level->gameObject().getComponentsInChildren<PropPlaces>(true))
            EXPECT_NEAR(p->transform().localPosition().x, p->places[p->chosen()].position.x, 0.02f)
                << "place " << p->chosen() << " at z " << p->transform().localPosition().z;
        // The first run has nothing to compare with; the last one looks its key up among those
        // recorded.
        if (seed == 1 && !runs.empty()) {
            EXPECT_TRUE(runs.count(key)) << "seed 1 again gives the places it gave first";
        }
        runs.insert(key);
    }
    // Three bottles in three places can stand in 3 x 2 x 1 = 6 ways, so two seeds may well agree;
    // six seeds need to give only three different rooms.
    EXPECT_GE(runs.size(), 3u) << "different seeds give different rooms";
}

TEST_F(PlayerLevels, ABrokenLevelFileIsRefusedWholeNamingTheFileAndTheField) {
    // Asks for 9 targets while the wave holds the three default bottles.
    const std::string tooMany = R"("levelsWave": [{"waveParent": "@wave0", "levelsProp": 9}], "timeFor3Star": 20,
        "timeFor2Star": 40)";
    // Each row holds a broken file and a piece of text its error must contain. Fields appended to
    // goodFields start with a comma because they continue the same JSON object.
    const struct {
        const char* what;
        std::string text;
        std::string says;
    } cases[] = {
        {"not JSON", "{\"template\": {", "invalid JSON"},
        {"a scene, not a level", R"({"objects": []})", "expected a template file"},
        {"an unknown field", levelText(goodFields + R"(, "levelTimez": 3)"), "/template/components/0/fields"},
        {"a missing prop template", levelText(goodFields, R"({"template": "Template/Props/Teapot"})"),
         "/template/children/2/children/0/template"},
        {"more targets than the wave holds", levelText(tooMany), "levelsWave[0].levelsProp asks for 9 targets"},
        {"the stars' times out of order",
         levelText(R"("levelsWave": [{"waveParent": "@wave0", "levelsProp": 3}], "timeFor3Star": 50, "timeFor2Star": 40)"),
         "timeFor3Star"},
        {"head shots no enemy can give", levelText(goodFields + R"(, "headShotCount": 2)"), "headShotCount"},
        {"negative cash", levelText(R"("levelsWave": [{"waveParent": "@wave0", "levelsProp": 3}], "timeFor3Star": 20,
            "timeFor2Star": 40, "cashFor1Star": -5)"),
         "cashFor1Star"},
        {"no level definition", R"({"template": {"name": "Bare"}})", "has no level definition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("50-mine.json", c.text);
        // Each case starts from the menu, so the previous case's scene is gone, and the log opened
        // afterwards holds only this case's errors.
        ASSERT_TRUE(SceneManager::loadScene("Main"));
        step();
        LogCapture log;
        EXPECT_EQ(play(), nullptr);
        bool named = false;
        // One line has to carry both the file name and the expected text; finding them in separate
        // errors does not count.
        for (const std::string& line : log.texts(LogLevel::Error))
            named = named || (line.find("50-mine.json") != std::string::npos && line.find(c.says) != std::string::npos);
        EXPECT_TRUE(named) << (log.texts(LogLevel::Error).empty() ? "no error" : log.texts(LogLevel::Error).front());
        // Nothing of it is left, not even switched off.
        step();
        // Looks through every root, inactive objects included, since a half-built level could
        // remain switched off and go unseen.
        for (const auto& root : SceneManager::activeScene()->roots()) {
            EXPECT_NE(root->name(), "BuiltLevel");
            EXPECT_TRUE(root->getComponentsInChildren<PropPlaces>(true).empty()) << root->name();
        }
        step(3);
        EXPECT_EQ(SceneManager::activeScene()->name(), "Main") << "the player is back on the menu";
    }
}

} // namespace
} // namespace sh::testing
