// Handles across destroys and scene loads, survivors, finds, and asynchronous loads.
#include "runtime/scene/asset_paths.h"
#include "tests/support/journal.h"
#include "tests/support/test_world.h"

#include <fstream>
#include <set>

namespace sh::testing {
namespace {

class Marker : public Behaviour {
public:
    int value = 0;
    // The scene text written in SetUp sets value to 7 under this name.
    static void reflect(Reflection<Marker>& r) { r.field("value", &Marker::value); }
};
SH_REFLECT(Marker);

// Scene fixtures are written into a temp assets folder, so these tests own their files.
class Scenes : public TestWorld {
protected:
    // The position in this list is the build index: Small is 0 and Big is 1.
    std::vector<std::string> buildList() const override { return {"Small", "Big"}; }

    void SetUp() override {
        previousRoot = assetsRoot();
        TestWorld::SetUp();
        setAssetsRoot(dataDir / "assets");
        std::filesystem::create_directories(dataDir / "assets" / "scenes");
        writeScene(
            "Small",
            R"({"objects": [{"name": "Lamp", "tag": "Light", "components": [{"type": "Marker", "fields": {"value": 7}}]}]})");
        // 3000 objects, Cup0 to Cup2999, make the scene large enough to load over several frames.
        // A comma goes before every entry except the first, which keeps the JSON valid.
        std::string big = R"({"objects": [)";
        for (int i = 0; i < 3000; ++i)
            big.append(i ? "," : "").append(R"({"name": "Cup)").append(std::to_string(i)).append(R"("})");
        writeScene("Big", big + "]}");
    }
    void TearDown() override {
        // The world is taken down while the assets root still points at its files; the old root
        // comes back afterwards.
        TestWorld::TearDown();
        setAssetsRoot(previousRoot);
    }
    void writeScene(const std::string& name, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a load reads it. Existing text is replaced, which lets a test break
        // Small later on.
        std::ofstream(dataDir / "assets" / "scenes" / (name + ".json")) << text;
    }
    std::filesystem::path previousRoot;
};

TEST_F(Scenes, LoadReplacesEverythingButSurvivors) {
    GameObject* keeper = GameObject::create("Keeper");
    Object::dontDestroyOnLoad(keeper);
    Ref<GameObject> kept = keeper;
    Ref<GameObject> dropped = GameObject::create("Dropped");
    Ref<Recorder> droppedComponent = dropped->addComponent<Recorder>();

    ASSERT_TRUE(SceneManager::loadScene("Small"));
    // Called outside a frame, the load takes effect before it returns, so no step is needed before
    // these checks.
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(droppedComponent);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Small");
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);
    GameObject* lamp = GameObject::findWithTag("Light");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getComponent<Marker>()->value, 7);

    Ref<Marker> cached = findObjectOfType<Marker>();
    // Loading the scene that is already active still replaces it. The new Marker is another
    // object, so the cached Ref stays empty although a Marker can be found again.
    ASSERT_TRUE(SceneManager::loadScene(0));
    EXPECT_FALSE(cached) << "a cached component from the old scene counts as absent";
    EXPECT_TRUE(findObjectOfType<Marker>());
    EXPECT_TRUE(kept);
}

TEST_F(Scenes, LoadDuringAFrameHappensAtItsEnd) {
    class Loader : public Behaviour {
    public:
        void update() override {
            // The load replaces the very object whose update asks for it, so the swap has to wait
            // until the frame's hooks are over. The first step leaves the condition false; the
            // second meets it.
            if (Time::frameCount() == 2) SceneManager::loadScene("Small");
        }
    };
    Ref<GameObject> old = GameObject::create("Old");
    old->addComponent<Loader>();
    step(1);
    EXPECT_TRUE(old);
    step(1);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::find("Lamp"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsRisingProgressThenDone) {
    Ref<GameObject> old = GameObject::create("Old");
    AsyncOperation op = SceneManager::loadSceneAsync("Big");
    // A set keeps distinct values only, so its size counts how many different progress values were
    // reported, not how many frames passed.
    std::set<float> seen;
    int frames = 0;
    // The limit of 100 frames keeps a load that never finishes from hanging the run; the assertion
    // after the loop then fails.
    while (!op.isDone() && frames < 100) {
        EXPECT_TRUE(old) << "the old scene stays until the new one is ready";
        seen.insert(op.progress());
        step(1);
        ++frames;
    }
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_GE(seen.size(), 3u) << "progress moves over several frames";
    // Each value was taken while the operation was unfinished, so 1 must not be among them.
    for (float p : seen) EXPECT_TRUE(p >= 0 && p < 1);
    EXPECT_FALSE(old);
    // The last cup in the file shows that the list was built to its end.
    EXPECT_NE(GameObject::find("Cup2999"), nullptr);
}

TEST_F(Scenes, UnknownOrBrokenScenesKeepTheCurrentOne) {
    LogCapture log;
    Ref<GameObject> old = GameObject::create("Old");
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "scene \"Nowhere\" is not in the build list"));
    // Index 7 is past the two-entry build list. The operation comes back already done and failed,
    // so code waiting for isDone() does not wait for ever.
    AsyncOperation missing = SceneManager::loadSceneAsync(7);
    EXPECT_TRUE(missing.isDone());
    EXPECT_TRUE(missing.failed());

    // Still valid JSON, but a name must be a string, so the error comes from reading it as a
    // scene.
    writeScene("Small", R"({"objects": [{"name": 3}]})");
    SceneManager::loadScene("Small");
    EXPECT_TRUE(old);
    // One error for each failed load: the unknown name, index 7 and the broken file.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 3u);
}

TEST_F(Scenes, FindsSeeActiveObjectsOnly) {
    GameObject* canvas = GameObject::create("Canvas");
    GameObject* panel = GameObject::create("Panel", canvas);
    GameObject* text = GameObject::create("Text", panel);
    text->setTag("Label");
    EXPECT_EQ(GameObject::find("Canvas/Panel/Text"), text);
    EXPECT_EQ(GameObject::findWithTag("Label"), text);
    // Text stays active itself; switching off its parent is enough to hide it from both finds.
    panel->setActive(false);
    EXPECT_EQ(GameObject::find("Text"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Label"), nullptr);
    EXPECT_EQ(canvas->getComponentInChildren<Transform>(true), &canvas->transform());
    // With true, inactive objects count too: Canvas, Panel and Text give three. Without it, only
    // Canvas remains.
    EXPECT_EQ(canvas->getComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(canvas->getComponentsInChildren<Transform>().size(), 1u);
}

TEST_F(Scenes, RefsNeverResolveToANewcomerInTheSameSlot) {
    std::vector<Ref<GameObject>> stale;
    for (int i = 0; i < 50; ++i) stale.push_back(GameObject::create("Temp"));
    for (auto& r : stale) Object::destroy(r.get());
    // destroy takes effect at the frame's end, so the fifty slots are free only after this step.
    // Creating the newcomers earlier would give them no slot to reuse.
    step(1);
    for (int i = 0; i < 50; ++i) GameObject::create("New");
    for (auto& r : stale) EXPECT_FALSE(r);
}

} // namespace
} // namespace sh::testing
