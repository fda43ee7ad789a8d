// Feeds arbitrary bytes to the scene loader as the text of a scene file. Any outcome is fine
// but a crash, a sanitizer report, a leak or a broken promise of the loader: a failed build
// has one message and no objects, progress never falls, and a good build can be copied.
#include "platform/engine.h"
#include "runtime/core/log_setup.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/object_clone.h"
#include "runtime/scene/scene_build.h"

#include <cstdint>
#include <span>
#include <string>

namespace sh {
namespace {

enum class FuzzMode { Off, On, Blink };
// The pointer is never read: its type alone selects this overload. The numbers must match the
// enumerators' values.
std::span<const EnumEntry> enumEntries(FuzzMode*) {
    static constexpr EnumEntry entries[] = {{"Off", 0}, {"On", 1}, {"Blink", 2}};
    return entries;
}

// A stand-alone asset type. Its assetKind must equal the kind given to registerProvider below, or
// the provider would not serve it.
struct FuzzMesh {
    static constexpr std::string_view assetKind = "fuzzmesh";
    float size = 1;
};

// A plain struct, not a component: it is read as an element of FuzzDoor::waves, so object
// references also occur inside nested list entries.
struct FuzzWave {
    int count = 0;
    Vector3 at{0, 0, 0};
    Ref<GameObject> spawn;
    std::vector<Ref<GameObject>> extra;
    static void reflect(Reflection<FuzzWave>& r) {
        r.field("count", &FuzzWave::count)
            .field("at", &FuzzWave::at)
            .field("spawn", &FuzzWave::spawn)
            .field("extra", &FuzzWave::extra);
    }
};

// Gives FuzzDoor::lamp a component type to refer to, and itself refers to a Transform.
class FuzzLamp : public Component {
public:
    float intensity = 1;
    Color tint;
    Ref<Transform> anchor;
    static void reflect(Reflection<FuzzLamp>& r) {
        r.field("intensity", &FuzzLamp::intensity).field("tint", &FuzzLamp::tint).field("anchor", &FuzzLamp::anchor);
    }
};

// Holds fields of many kinds side by side: scalars, text, vectors, an enum, object and component
// references, a template, an asset, a list of structs and a list of lists. A field left out of
// reflect would not be reached by the input.
class FuzzDoor : public Behaviour {
public:
    bool open = false;
    int code = 0;
    float speed = 0;
    std::string label;
    Vector2 size{0, 0};
    Vector4 extra{0, 0, 0, 0};
    Quaternion swing{1, 0, 0, 0};
    FuzzMode mode = FuzzMode::Off;
    Ref<GameObject> target;
    Ref<FuzzLamp> lamp;
    Template prefab;
    Asset<FuzzMesh> mesh;
    std::vector<FuzzWave> waves;
    std::vector<std::vector<int>> grid;
    static void reflect(Reflection<FuzzDoor>& r) {
        r.field("open", &FuzzDoor::open)
            .field("code", &FuzzDoor::code)
            .field("speed", &FuzzDoor::speed)
            .field("label", &FuzzDoor::label)
            .field("size", &FuzzDoor::size)
            .field("extra", &FuzzDoor::extra)
            .field("swing", &FuzzDoor::swing)
            .field("mode", &FuzzDoor::mode)
            .field("target", &FuzzDoor::target)
            .field("lamp", &FuzzDoor::lamp)
            .field("prefab", &FuzzDoor::prefab)
            .field("mesh", &FuzzDoor::mesh)
            .field("waves", &FuzzDoor::waves)
            .field("grid", &FuzzDoor::grid);
    }
};

} // namespace
} // namespace sh

using namespace sh;
SH_REFLECT(FuzzWave);
SH_REFLECT(FuzzLamp);
SH_REFLECT(FuzzDoor);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configureLog(false, "");
    setAssetsRoot(SH_SOURCE_DIR "/fuzz/assets");
    // Meshes are made in memory from the recipe, with size 1 when none is given. The name "fail"
    // makes the provider refuse with a reason, so an input can also reach the path of an asset
    // that does not load.
    Assets::registerProvider("fuzzmesh", "gen", [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
        if (r.name == "fail") {
            why = "asked to fail";
            return nullptr;
        }
        return std::make_shared<FuzzMesh>(FuzzMesh{r.number("size", 1)});
    });
    return 0;
}

// Runs one build from text to finished roots, trapping on a broken promise, and then copies what
// was built. The loop ends only when step reports that it is done, which a failed build must do
// too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto build = SceneBuild::fromText("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    float progress = build->progress();
    // Small slices, so a build is cut at many different points.
    for (bool done = false; !done;) {
        done = build->step(7);
        // Standing still is allowed, only a drop traps: 0.4 followed by 0.4 passes, 0.4 followed
        // by 0.3 does not.
        if (build->progress() < progress) __builtin_trap();
        progress = build->progress();
    }
    auto roots = build->takeRoots();
    // The roots are taken first so that a failed build can be checked for leftovers. A good build
    // with no roots passes.
    if (build->failed() && (build->error().empty() || !roots.empty())) __builtin_trap();
    // A failed build has no roots by this point, so only good builds are copied.
    for (const auto& root : roots) cloneDormant(*root);
    // Assets cached for one input must not serve the next, or a result would depend on earlier
    // inputs and not replay alone.
    Assets::clearCache();
    return 0;
}
