// Loading a generated 5,000-object scene: 50 rooms of 99 items, every object with an id, a
// transform, a behaviour holding a few fields and two references (one backwards, one forwards
// to a transform) and a plain component. Measured: text to finished dormant trees, and the
// same plus adoption into a running world. Target: under 100 ms for both in a Release build.
#include "runtime/scene/scene_build.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

namespace sh {
namespace {

// The field names registered in reflect are the keys that object() writes into the scene text, so
// the two must change together. The empty update keeps the behaviour from adding work of its own.
class BenchSpinner : public Behaviour {
public:
    float speed = 0;
    Vector3 axis{0, 1, 0};
    std::string label;
    // Filled from "@oN", which names an object, while follow is filled from "@oN#Transform", which
    // names a component on one. The scene thus exercises both forms of reference.
    Ref<GameObject> target;
    Ref<Transform> follow;
    void update() override {}
    static void reflect(Reflection<BenchSpinner>& r) {
        r.field("speed", &BenchSpinner::speed)
            .field("axis", &BenchSpinner::axis)
            .field("label", &BenchSpinner::label)
            .field("target", &BenchSpinner::target)
            .field("follow", &BenchSpinner::follow);
    }
};

class BenchMarker : public Component {
public:
    int value = 0;
    Color tint;
    static void reflect(Reflection<BenchMarker>& r) {
        r.field("value", &BenchMarker::value).field("tint", &BenchMarker::tint);
    }
};

} // namespace

SH_REFLECT(BenchSpinner);
SH_REFLECT(BenchMarker);

} // namespace sh

namespace {

constexpr int rooms = 50;
constexpr int itemsPerRoom = 99;
// The extra one in each room is the room object itself: 50 * (99 + 1) = 5,000, with ids o0 to
// o4999.
constexpr int objectCount = rooms * (itemsPerRoom + 1);

// Writes object k as JSON, with children given as already comma-joined objects or empty for none.
// The references wrap round at the ends, so each points at an id that exists: o0 targets o4999 and
// follows o1, while o4999 follows o0. The speed is k % 7 with ".5" appended as text, so k = 10
// gives 3.5. The name goes in unescaped and must hold no quotes or backslashes.
std::string object(int k, const std::string& name, const std::string& children) {
    int previous = k == 0 ? objectCount - 1 : k - 1;
    int next = (k + 1) % objectCount;
    std::string s =
        R"({"id": "o)" + std::to_string(k) + R"(", "name": ")" + name + R"(", "transform": {"position": [)" +
        std::to_string(k % 17) + ", 0, " + std::to_string(k % 23) + R"(], "rotation": [0, )" + std::to_string(k % 360) +
        R"(, 0]}, "components": [{"type": "BenchSpinner", "fields": {"speed": )" + std::to_string(k % 7) +
        R"(.5, "axis": [0, 1, 0], "label": "item", "target": "@o)" + std::to_string(previous) + R"(", "follow": "@o)" +
        std::to_string(next) + R"(#Transform"}}, {"type": "BenchMarker", "fields": {"value": )" + std::to_string(k) +
        R"(, "tint": "#80ff40"}}])";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// Built once, on the first call, and shared by both benchmarks, so they parse identical text.
const std::string& sceneText() {
    static const std::string text = [] {
        std::string roots;
        int k = 0;
        for (int r = 0; r < rooms; ++r) {
            // A room takes its number before its items do, so ids follow the order of the text:
            // room 0 is o0 with items o1 to o99, and room 1 is o100.
            int roomId = k++;
            std::string items;
            for (int i = 0; i < itemsPerRoom; ++i) {
                if (i) items += ",";
                items += object(k, "Item" + std::to_string(i), "");
                ++k;
            }
            if (r) roots += ",";
            roots += object(roomId, "Room" + std::to_string(r), items);
        }
        return R"({"objects": [)" + roots + "]}";
    }();
    return text;
}

// Returns the 50 room roots, owned by the caller, with the items as their children. A failed build
// marks the benchmark as skipped with the builder's own error.
std::vector<std::unique_ptr<sh::GameObject>> build(benchmark::State& state) {
    auto b = sh::SceneBuild::fromText("bench.json", sceneText());
    if (!b->finish()) state.SkipWithError(b->error().c_str());
    return b->takeRoots();
}

void BM_SceneBuildFromText(benchmark::State& state) {
    for (auto _ : state) {
        auto roots = build(state);
        benchmark::DoNotOptimize(roots.data());
        // Tearing down 5,000 objects is kept out of the timing, which covers only text to finished
        // trees.
        state.PauseTiming();
        roots.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
    state.counters["bytes"] = static_cast<double>(sceneText().size());
}

void BM_SceneBuildAndAdopt(benchmark::State& state) {
    sh::WorldConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.buildList = {"Bench"};
    sh::World world(config);
    for (auto _ : state) {
        sh::EngineAccess::adoptRoots(build(state), world.activeScene());
        // The adopted rooms are removed off the clock, so each iteration adopts into a scene
        // without those of the last. The loop relies on destroyNow taking the object out of this
        // same list, which is why roots must stay a reference; a copy would never become empty.
        state.PauseTiming();
        auto& roots = sh::EngineAccess::roots(world.activeScene());
        while (!roots.empty()) world.destroyNow(*roots.back());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}

} // namespace

BENCHMARK(BM_SceneBuildFromText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBuildAndAdopt)->Unit(benchmark::kMillisecond);
