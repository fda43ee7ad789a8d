// A run recorded with --record and played back with --replay, under a fixed frame time and
// seed, logs the same lines and saves the same settings: smoothing, touches and edges included.
#include "platform/settings.h"
#include "runtime/input/input_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/input/input_world.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sh::testing {
namespace {

// Walks on the Horizontal axis, jumps, notes touches and saves where it is on Return.
class Walker : public Behaviour {
public:
    void update() override {
        // The position sums the smoothed axis over all frames, so a small difference in one
        // frame's input stays in x and shows in the saved value.
        x += Input::getAxis("Horizontal") * Time::deltaTime();
        // The frame number is part of the text, so a jump replayed one frame late makes the logs
        // differ.
        if (Input::getButtonDown("Jump")) Log::info("jump at frame " + std::to_string(Time::frameCount()));
        for (const Touch& t : Input::touches())
            if (t.phase != TouchPhase::Stationary) Log::info("finger " + describe(t));
        if (Input::getKeyDown(KeyCode::Return)) {
            char text[64];
            // Nine significant digits are enough to tell any two different floats apart, so equal
            // log lines mean equal positions.
            std::snprintf(text, sizeof text, "%.9g", x);
            // The roll ties the log to the seeded random sequence as well as to the input.
            Log::info(std::string("saved x ") + text + " roll " + std::to_string(Random::range(0, 1000)));
            Settings::setFloat("walker.x", x);
            // Counts up from the stored value, which a fresh store reads as 0, so the final number
            // is the count of Return presses.
            Settings::setInt("walker.saves", Settings::getInt("walker.saves") + 1);
        }
    }
    static void reflect(Reflection<Walker>&) {}
    float x = 0;

private:
    static std::string describe(const Touch& t) {
        std::ostringstream out;
        out << t.fingerId << ' ' << int(t.phase) << " at " << t.position.x << ',' << t.position.y << " moved "
            << t.deltaPosition.x << ',' << t.deltaPosition.y << " tap " << t.tapCount;
        return out.str();
    }
};
SH_REFLECT(Walker);

class Replay : public TestWorld {
protected:
    struct Run {
        std::vector<LogLine> log;
        float x = 0;
        int saves = 0;
    };
    // A fresh world and fresh settings each run, as two separate launches would have.
    Run run(const InputSetup& setup) {
        // The old world goes first because make_unique builds the new one before the assignment
        // would destroy the old, and two worlds would then exist at once.
        world.reset();
        WorldConfig config;
        config.fixedFrameTime = frameTime;
        config.seed = 99;
        config.buildList = buildList();
        world = std::make_unique<World>(config);
        // The store is put in place before any frame runs, since Walker saves from its update.
        // Being in memory, it carries nothing over to the next run.
        useSettingsStore(SettingsStore::openInMemory());
        std::string why;
        EXPECT_TRUE(setUpInput(*world, setup, why)) << why;
        GameObject::create("Walker")->addComponent<Walker>();
        Run r;
        {
            // The capture covers the frames alone, so messages from setting up a script or a
            // replay, which may differ, stay out of the comparison.
            LogCapture log;
            step(100);
            r.log = log.lines();
        }
        // The default of -1 stands for a run that never saved. Both values are read before the
        // store is dropped below.
        r.x = Settings::getFloat("walker.x", -1);
        r.saves = Settings::getInt("walker.saves");
        useSettingsStore(nullptr);
        return r;
    }
    std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Replay, RecordedRunReplaysExactly) {
    auto script = dataDir / "walk.jsonl", first = dataDir / "first.jsonl", second = dataDir / "second.jsonl";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the run opens it.
    std::ofstream(script) << R"({"at": 0.1, "key": "D", "down": true}
{"at": 0.37, "key": "D", "down": false}
{"at": 0.5, "axis": "LeftStickX", "value": -0.55}
{"at": 0.7, "axis": "LeftStickX", "value": 0}
{"frame": 40, "padButton": "A", "down": true}
{"frame": 41, "padButton": "A", "down": false}
{"at": 0.9, "touch": {"finger": 0, "phase": "began", "x": 100, "y": 200}}
{"at": 0.96, "touch": {"finger": 0, "phase": "moved", "x": 130, "y": 180}}
{"at": 1.1, "touch": {"finger": 0, "phase": "ended"}}
{"at": 1.0, "tap": "Canvas/Menu/PlayButton"}
{"at": 1.2, "key": "A", "down": true}
{"at": 1.5, "key": "Return", "down": true}
{"at": 1.52, "key": "Return", "down": false}
{"at": 1.6, "key": "A", "down": false}
{"at": 1.7, "key": "Space", "down": true}
{"at": 1.8, "key": "Return", "down": true}
)";
    InputSetup scripted;
    scripted.script = script;
    scripted.record = first;
    Run original = run(scripted);
    // Return goes down at 1.5 and 1.8 s and is released at 1.52 s in between; without that release
    // the second press would be no new edge.
    EXPECT_EQ(original.saves, 2);
    // There is no UI in this world, so the scripted tap must end as this error. The replay has to
    // log it too, as the whole logs are compared.
    EXPECT_NE(std::find(original.log.begin(), original.log.end(),
                        LogLine{LogLevel::Error, "no UI to tap Canvas/Menu/PlayButton"}),
              original.log.end());
    // Guards the comparison below against passing on two nearly empty logs. The script asks for
    // two jumps, two saves, three finger changes and one failing tap.
    ASSERT_GE(original.log.size(), 6u);

    // No script is given this time: the input comes from the first run's recording alone, while
    // run() supplies the same seed and frame time.
    InputSetup replayed;
    replayed.replay = first;
    replayed.record = second;
    Run replay = run(replayed);
    EXPECT_EQ(replay.log, original.log);
    // Compared without a tolerance, because a replay must repeat the same arithmetic to the last
    // bit.
    EXPECT_EQ(replay.x, original.x);
    EXPECT_EQ(replay.saves, original.saves);
    EXPECT_EQ(read(second), read(first)) << "a replay records the same input again";

    // Recording writes raw state, line per frame with input: held keys repeat, idle frames do not.
    std::string recorded = read(first);
    // At 0.02 s a frame, 0.1 s is frame 5. The release at 0.37 s falls between frames 18 and 19
    // and takes effect on 19, which is written once with an empty state.
    EXPECT_NE(recorded.find(R"({"frame":5,"state":{"keys":["D"]}})"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(R"({"frame":19,"state":{}})"), std::string::npos) << "the frame it stops";
    EXPECT_EQ(recorded.find(R"({"frame":20,)"), std::string::npos);
}

} // namespace
} // namespace sh::testing
