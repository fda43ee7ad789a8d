// The showroom scene: every model it names builds, and every item kind is on display.
#include "platform/media.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

class Showroom : public TestWorld {
protected:
    std::vector<std::string> buildList() const override { return {"Consent", "Main", "Gameplay", "Showroom"}; }
};

TEST_F(Showroom, LoadsWithEveryModelBuilt) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("Showroom"));
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 3);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
    auto shown = findObjectsOfType<ModelInstance>();
    ASSERT_FALSE(shown.empty());
    int items = 0;
    for (ModelInstance* m : shown) {
        EXPECT_TRUE(m->built()) << m->name();
        EXPECT_GT(m->transform().childCount() + (m->getComponent<MeshFilter>() ? 1 : 0), 0) << m->name();
        if (m->gameObject().layer() == 13) ++items;
    }
    EXPECT_EQ(items, 19) << "every household item kind stands on the breakable layer";
    EXPECT_NE(GameObject::find("Gun machineGun"), nullptr);
    // Head shots need the head as its own object somewhere under the character.
    bool head = false;
    for (Transform* t : GameObject::find("Enemy")->getComponentsInChildren<Transform>())
        head = head || t->name() == "head";
    EXPECT_TRUE(head);
}

} // namespace
} // namespace sh::testing
