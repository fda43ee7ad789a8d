// The shipped consent screen, tapped as a player would: refusing changes nothing and leaves
// accept working; accepting hides the dialog at once and brings up the main menu two seconds
// later.
#include "game/menus/yin_si.h"
#include "tests/menus/menus_world.h"

namespace sh::testing {
namespace {

class Consent : public MenusWorld {
protected:
    void SetUp() override {
        MenusWorld::SetUp();
        ASSERT_TRUE(SceneManager::loadScene("Consent"));
        step(2);
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
        screen = findObjectOfType<YinSi>();
        ASSERT_NE(screen, nullptr);
    }
    GameObject* dialog() const { return &screen->transform().child(1)->gameObject(); }
    LogCapture log;
    YinSi* screen = nullptr;
};

TEST_F(Consent, RefuseThenAcceptLoadsTheMainMenuTwoSecondsLater) {
    EXPECT_EQ(dialog()->name(), "ConsentDialog");
    EXPECT_EQ(bridge->initDataCalls, 2) << "once when created, once when it starts";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    tap("Consent/ConsentDialog/Panel/Refuse");
    EXPECT_EQ(bridge->quitCalls, 1);
    stepSeconds(3);
    EXPECT_TRUE(dialog()->activeInHierarchy());
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);

    tap("Consent/ConsentDialog/Panel/Accept");
    EXPECT_FALSE(dialog()->activeSelf()) << "the dialog goes at once";
    stepSeconds(1.8);
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0) << "the menu waits two seconds";
    stepSeconds(0.4);
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Main");
}

} // namespace
} // namespace sh::testing
