/*
 * Supplies the loader tests with components whose fields cover many kinds of value, and with a
 * world that reads its assets from the fixtures folder. The reflect functions tie names in the
 * data to members, and SH_REFLECT registers the types. LoaderProbe's lists are static and outlive
 * a test, so SetUp empties them.
 */
#include "tests/scene/loader_fixture.h"

namespace sh::testing {

// The pointer is never read; its type alone selects this overload. The array is static because the
// returned span only points at it.
std::span<const EnumEntry> enumEntries(LoaderMode*) {
    static constexpr EnumEntry entries[] = {{"Idle", 0}, {"Patrol", 1}, {"Chase", 2}};
    return entries;
}

void LoaderWave::reflect(Reflection<LoaderWave>& r) {
    r.field("count", &LoaderWave::count).field("spawn", &LoaderWave::spawn);
}

LoaderProbe::LoaderProbe() { made().push_back(this); }
std::vector<Ref<LoaderProbe>>& LoaderProbe::made() {
    static std::vector<Ref<LoaderProbe>> refs;
    return refs;
}
int& LoaderProbe::awakes() {
    static int n = 0;
    return n;
}

void LoaderLamp::reflect(Reflection<LoaderLamp>& r) {
    r.field("intensity", &LoaderLamp::intensity).field("tint", &LoaderLamp::tint);
}

void LoaderDoor::reflect(Reflection<LoaderDoor>& r) {
    r.field("locked", &LoaderDoor::locked)
        .field("code", &LoaderDoor::code)
        .field("speed", &LoaderDoor::speed)
        .field("label", &LoaderDoor::label)
        .field("size", &LoaderDoor::size)
        .field("hinge", &LoaderDoor::hinge)
        .field("extra", &LoaderDoor::extra)
        .field("swing", &LoaderDoor::swing)
        .field("tint", &LoaderDoor::tint)
        .field("mode", &LoaderDoor::mode)
        .field("target", &LoaderDoor::target)
        .field("lamp", &LoaderDoor::lamp)
        .field("pivot", &LoaderDoor::pivot)
        .field("prefab", &LoaderDoor::prefab)
        .field("mesh", &LoaderDoor::mesh)
        .field("waves", &LoaderDoor::waves)
        .field("lamps", &LoaderDoor::lamps);
}

SH_REFLECT(LoaderWave);
SH_REFLECT(LoaderProbe);
SH_REFLECT(LoaderLamp);
SH_REFLECT(LoaderDoor);

void LoaderWorld::SetUp() {
    // Saved before the root is replaced, so that TearDown can put it back.
    previousRoot_ = assetsRoot();
    setAssetsRoot(std::filesystem::path(SH_SOURCE_DIR) / "tests" / "fixtures");
    TestWorld::SetUp();
    Assets::registerProvider("loadermesh", "loader", [](const AssetRecipe& recipe, std::string& why) {
        // The name "fail" lets a test provoke a provider error: a null result, with the reason in
        // why.
        if (recipe.name == "fail") {
            why = "the loader provider cannot make \"fail\"";
            return std::shared_ptr<void>();
        }
        return std::static_pointer_cast<void>(
            std::make_shared<LoaderMesh>(LoaderMesh{recipe.name, recipe.number("size", 1)}));
    });
    LoaderProbe::made().clear();
    LoaderProbe::awakes() = 0;
}

void LoaderWorld::TearDown() {
    // The world goes first, so its objects are gone before the asset cache is emptied.
    TestWorld::TearDown();
    Assets::clearCache();
    setAssetsRoot(previousRoot_);
}

} // namespace sh::testing
