// A scene that fails to load never leaves an empty world behind: a load asked for at once says
// it failed, and a load during play keeps the scene that was running, with the error logged.
#include "runtime/scene/asset_paths.h"
#include "tests/support/test_world.h"

#include <fstream>

namespace sh::testing {
namespace {

// Counts its updates, and loads the scene it names from its first one.
class LoadTicker : public Behaviour {
public:
    int updates = 0;
    std::string loadFromUpdate;
    void update() override {
        // The count rises before the load is requested, so the request is made on the first update
        // alone and the later ones just count. An empty name means no load at all.
        if (updates++ == 0 && !loadFromUpdate.empty()) SceneManager::loadScene(std::string_view(loadFromUpdate));
    }
    static void reflect(Reflection<LoadTicker>& r) { r.field("updates", &LoadTicker::updates); }
};
// Makes the type known by name, which the "LoadTicker" entry in the Room file depends on.
SH_REFLECT(LoadTicker);

class SceneLoadFailures : public TestWorld {
protected:
    std::vector<std::string> buildList() const override { return {"Room", "Broken"}; }

    void SetUp() override {
        // Read before the root is replaced below, so that TearDown can put the earlier value back
        // for whatever test runs next.
        previousRoot = assetsRoot();
        TestWorld::SetUp();
        setAssetsRoot(dataDir / "assets");
        // The folders must exist before the writes, because an ofstream does not create them.
        std::filesystem::create_directories(dataDir / "assets" / "scenes");
        write("Room", R"({"objects": [{"name": "Lamp", "components": [{"type": "LoadTicker"}]}]})");
        // The fault is in the second object, index 1, so a valid "Cup" comes before it and the
        // tests can check that it does not slip into the world.
        write("Broken", "{\"objects\": [\n  {\"name\": \"Cup\"},\n  {\"name\": \"Vase\", \"layer\": 40}\n]}");
    }
    void TearDown() override {
        TestWorld::TearDown();
        setAssetsRoot(previousRoot);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a load reads it.
        std::ofstream(dataDir / "assets" / "scenes" / (name + ".json")) << text;
    }
    std::string brokenMessage() const {
        return (dataDir / "assets" / "scenes" / "Broken.json").string() +
               ": /objects/1/layer: expected a layer 0..31, found 40";
    }

    std::filesystem::path previousRoot;
};

TEST_F(SceneLoadFailures, ALoadDoneAtOnceSaysItFailed) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadScene("Broken"));
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{brokenMessage()});
    // A failed load must not block the next one.
    EXPECT_TRUE(SceneManager::loadScene("Room"));
    EXPECT_EQ(SceneManager::activeScene()->name(), "Room");
}

TEST_F(SceneLoadFailures, ALoadDuringPlayThatFailsKeepsTheRunningScene) {
    const struct {
        const char* how;
        bool async;
    } table[] = {{"plain, from an update", false}, {"asynchronous", true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.how);
        ASSERT_TRUE(SceneManager::loadScene("Room"));
        // Held as a Ref so that the test can tell whether the component was destroyed.
        Ref<LoadTicker> ticker = GameObject::find("Lamp")->getComponent<LoadTicker>();
        AsyncOperation op;
        LogCapture log;
        if (row.async)
            op = SceneManager::loadSceneAsync("Broken");
        else
            ticker->loadFromUpdate = "Broken";
        // In the plain row the load is asked for during the first of these steps, which leaves 19
        // more to show that play goes on. The exact count of 20 below also rules out a skipped
        // update.
        step(20);
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{brokenMessage()});
        ASSERT_TRUE(ticker) << "the running scene was torn down";
        EXPECT_EQ(SceneManager::activeScene()->name(), "Room");
        EXPECT_EQ(ticker->updates, 20) << "the running scene keeps running";
        EXPECT_EQ(GameObject::find("Cup"), nullptr);
        // The other row leaves `op` at its default, so there is nothing to check in it. A failed
        // operation counts as done, and failed() tells the two outcomes apart.
        if (row.async) {
            EXPECT_TRUE(op.isDone());
            EXPECT_TRUE(op.failed());
        }
    }
}

} // namespace
} // namespace sh::testing
