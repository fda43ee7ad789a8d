#pragma once
// Component types for the scene-file tests, and a world whose assets folder is the fixtures'.
#include "runtime/scene/asset_paths.h"
#include "tests/support/test_world.h"

#include <span>

namespace sh::testing {

enum class LoaderMode { Idle, Patrol, Chase };
std::span<const EnumEntry> enumEntries(LoaderMode*);

// What the "loader:" provider builds: "loader:box?size=2".
struct LoaderMesh {
    static constexpr std::string_view assetKind = "loadermesh";
    std::string name;
    float size = 1;
};

struct LoaderWave {
    int count = 0;
    Ref<GameObject> spawn;
    static void reflect(Reflection<LoaderWave>& r);
};

// Remembers every instance and whether it ever woke, so a test can see what a load made.
class LoaderProbe : public Component {
public:
    LoaderProbe();
    void awake() override { ++awakes(); }
    static std::vector<Ref<LoaderProbe>>& made();
    static int& awakes();
};

class LoaderLamp : public Behaviour {
public:
    float intensity = 1;
    Color tint;
    static void reflect(Reflection<LoaderLamp>& r);
};

class LoaderDoor : public Behaviour {
public:
    bool locked = false;
    int code = 0;
    float speed = 1;
    std::string label;
    Vector2 size{0, 0};
    Vector3 hinge{0, 0, 0};
    Vector4 extra{0, 0, 0, 0};
    Quaternion swing{1, 0, 0, 0};
    Color tint;
    LoaderMode mode = LoaderMode::Idle;
    Ref<GameObject> target;
    Ref<LoaderLamp> lamp;
    Ref<Transform> pivot;
    Template prefab;
    Asset<LoaderMesh> mesh;
    std::vector<LoaderWave> waves;
    std::vector<Ref<LoaderLamp>> lamps;
    static void reflect(Reflection<LoaderDoor>& r);
};

class LoaderWorld : public TestWorld {
protected:
    std::vector<std::string> buildList() const override { return {"good", "broken"}; }
    void SetUp() override;
    void TearDown() override;

    // Where Resources finds the fixture templates, as error messages spell it.
    static std::string resources() { return (assetsRoot() / "resources").string(); }
    static std::string scenes() { return (assetsRoot() / "scenes").string(); }

private:
    std::filesystem::path previousRoot_;
};

} // namespace sh::testing
