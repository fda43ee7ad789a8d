// The outward-link panels from their templates, tapped as a player would, for each publishing
// account: where "yes" leads, whether the panel closes, the social app's deep link when it is
// installed, and nothing at all without an advertising manager.
#include "game/menus/facebook.h"
#include "game/menus/facebook_page.h"
#include "game/monetisation/adds_manager.h"
#include "tests/menus/menus_world.h"

#include <algorithm>

namespace sh::testing {
namespace {

using Account = AddsManager::Account;

// Loads the outward-link panels from their templates, taps their yes buttons and compares the
// links collected in opened, in order, with those expected for the publishing account. publishAs
// supplies the manager whose currentAccount decides the panels' links, so it has to run before
// yes, which takes one panel from loading to destruction. The opened list keeps growing, so a test
// that makes several checks clears it in between. The configured package list decides whether the
// social link takes its app form or its web form.
class OutwardLinks : public MenusWorld {
protected:
    void publishAs(Account account) {
        GameObject* o = GameObject::create("AddsManager");
        o->addComponent<AddsManager>()->currentAccount = account;
        step();
    }
    // Opens the panel, taps its yes button; whether it is still open afterwards.
    bool yes(const std::string& panel) {
        GameObject* o = instantiate(Resources::load("Template/Menus/" + panel));
        EXPECT_NE(o, nullptr) << panel;
        // The expectation above has already recorded the failure; returning keeps the null pointer
        // away from the tap and activeSelf calls.
        if (!o) return false;
        step();
        tap(panel + "/Dialog/Panel/YesButton");
        // The state is read while the panel still exists; the destroy and the step after it clear
        // it away before a caller opens another.
        const bool open = o->activeSelf();
        Object::destroy(o);
        step();
        return open;
    }
};

TEST_F(OutwardLinks, EachAccountOpensItsOwnPages) {
    const struct {
        Account account;
        const char* developerPage;
        const char* privacyPage;
        const char* socialPage; // empty: nothing opens
    } cases[] = {
        {Account::Heliad, "https://play.google.com/store/apps/developer?id=Heliad%20Games",
         "https://heliad.example/privacy", "https://www.facebook.com/104729318866021"},
        {Account::Corvane, "https://play.google.com/store/apps/developer?id=Corvane%20Studio",
         "https://corvane.example/privacy", "https://www.facebook.com/201833746502987"},
        {Account::Mirelow, "https://play.google.com/store/apps/developer?id=Mirelow%20Play",
         "https://mirelow.example/privacy", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.account));
        step();
        // The manager of the previous case has to go first, or a lookup could still find it and
        // give the earlier account's links.
        for (AddsManager* old : findObjectsOfType<AddsManager>()) Object::destroy(&old->gameObject());
        step();
        publishAs(c.account);
        opened.clear();
        EXPECT_FALSE(yes("MoreGamesPanel"));
        EXPECT_FALSE(yes("PrivacyPolicyPanel"));
        EXPECT_TRUE(yes("FacebookPanel")) << "the social panel stays open";
        std::vector<std::string> expected{c.developerPage, c.privacyPage};
        // A row without a social page leaves two expected links, so the whole-list comparison also
        // catches a social tap that opened something.
        if (*c.socialPage) expected.push_back(c.socialPage);
        EXPECT_EQ(opened, expected);
    }
}

TEST_F(OutwardLinks, TheSocialAppGetsTheDeepLinkWhenInstalled) {
    // The app's package comes second, after a comma and a space, so the lookup must find it past
    // both.
    useConfig({{"device", {{"installedPackages", "com.android.chrome, com.facebook.katana"}}}});
    publishAs(Account::Heliad);
    yes("FacebookPanel");
    GameObject* button = GameObject::create("SocialButton");
    button->addComponent<FacebookPage>()->ButtonClick();
    // The panel's link carries the publishing account's number, while the button's carries
    // 201833746502987 even though Heliad is publishing.
    EXPECT_EQ(opened, (std::vector<std::string>{"fb://page/104729318866021", "fb://page/201833746502987"}));

    // A longer package name that merely begins with the app's name must not count as the app, so
    // whole names have to be compared.
    useConfig({{"device", {{"installedPackages", "com.facebook.katana.lite"}}}});
    opened.clear();
    button->getComponent<FacebookPage>()->ButtonClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.facebook.com/201833746502987"});

    // A desktop lists the app but cannot follow its link: the browser shows the page instead.
    useConfig({{"device", {{"installedPackages", "com.facebook.katana"}}}});
    opened.clear();
    installUrlOpener([this](const std::string& url) {
        opened.push_back(url);
        return url.rfind("https://", 0) == 0;
    });
    button->getComponent<FacebookPage>()->ButtonClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"fb://page/201833746502987", "https://www.facebook.com/201833746502987"}));
}

TEST_F(OutwardLinks, WithoutAnAdvertisingManagerYesDoesNothing) {
    for (const char* panel : {"MoreGamesPanel", "PrivacyPolicyPanel", "FacebookPanel"}) {
        SCOPED_TRACE(panel);
        // For the first two panels, staying open is what differs from a run with a manager. The
        // social panel stays open either way, so for it the evidence is the empty list below.
        EXPECT_TRUE(yes(panel));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OutwardLinks, APanelShowsOneOfItsDescriptionsEachTimeItOpens) {
    GameObject* o = instantiate(Resources::load("Template/Menus/FacebookPanel"));
    ASSERT_NE(o, nullptr);
    auto* panel = o->getComponent<facebook>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->descriptionText);
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        // No step separates the two calls or follows them, so the new text has to be chosen during
        // the activation itself.
        o->setActive(false);
        o->setActive(true);
        const std::string& text = panel->descriptionText->text;
        EXPECT_NE(std::find(panel->descritions.begin(), panel->descritions.end(), text), panel->descritions.end());
        if (std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
    }
    EXPECT_GT(shown.size(), 1u) << "a new pick on each opening";
    tap("FacebookPanel/Dialog/Panel/NoButton");
    EXPECT_FALSE(o->activeSelf());
}

} // namespace
} // namespace sh::testing
