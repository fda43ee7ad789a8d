// The level map of the shipped menu scene: one button per level file, each
// locked, open or finished from the saved progress, and the arrows that scroll the list.
#include "game/level/levels_controller.h"
#include "game/menus/level_scroll.h"
#include "game/menus/level_selection.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/scene/asset_paths.h"
#include "tests/menus/main_menu_world.h"

#include <filesystem>

namespace sh::testing {
namespace {

// Checks the level map as built from level files and saved progress, and then the two ways of
// scrolling a list like it. The map tests store progress or add a folder first and open the map
// afterwards, because the buttons take their state when the map is shown. Each button is then read
// into a Face and compared field by field. The arrow and wheel tests use a small hand-made canvas
// instead, so that the scroll range is known exactly.
class LevelMap : public MainMenuWorld {
protected:
    // The first-play mark is stored before the menu opens. Play leads to the gun selection, whose
    // own play button leads to the map, so both clicks are needed in this order.
    void openMap() {
        PrefsManager::setFirstTimePlay("No");
        openMain();
        MainUIController::Instance()->OnClickPlay();
        MainUIController::Instance()->OnClickGunSelectionPlay();
        step();
        ASSERT_TRUE(shown("Canvas/LevelSelection"));
    }
    struct Face {
        bool lock, image, interactable, number;
        std::string numberText, time;
        int stars;
        bool starPanel;
    };
    // Reads button n by its object paths. Only the visibility and label helpers cope with the path
    // alone; the image and button lookups are dereferenced unchecked, so the level must have a
    // button.
    static Face face(int n) {
        const std::string at = level(n);
        Face f{};
        f.lock = shown(at + "/Face/Lock");
        // This asks whether the component is enabled, not whether the object is active: the lock
        // is a child of the face, so a locked level can drop its picture and still show the lock.
        f.image = object(at + "/Face")->getComponent<Image>()->enabled();
        f.interactable = object(at)->getComponent<Button>()->interactable;
        f.number = shown(at + "/Caption");
        f.numberText = label(at + "/Caption/Number");
        f.time = label(at + "/Time");
        f.starPanel = shown(at + "/Stars");
        f.stars = 0;
        // Counts the stars that are showing, so two lit stars out of three give 2.
        for (int k = 0; k < 3; ++k) f.stars += shown(at + "/Stars/Star" + std::to_string(k)) ? 1 : 0;
        return f;
    }
};

TEST_F(LevelMap, OneButtonPerLevelFileInPlayOrderAfterTheHiddenOriginal) {
    openMap();
    const int levels = static_cast<int>(LevelFiles::list().size());
    ASSERT_GT(levels, 0);
    const GameObject* content = object("Canvas/LevelSelection/Scroll/Content");
    // The extra child is the hidden button that the others are copied from; it stands first in the
    // list.
    ASSERT_EQ(static_cast<int>(content->children().size()), levels + 1);
    EXPECT_FALSE(content->children().front()->activeSelf()) << "the authored button only serves as the copy";
    // Starts far left of any button so that the first comparison passes.
    float lastX = -1e9f;
    for (int n = 0; n < levels; ++n) {
        ASSERT_TRUE(shown(level(n))) << n;
        EXPECT_EQ(object(level(n))->getComponent<LevelSelection>()->levelNo, n);
        const float x = object(level(n))->getComponent<RectTransform>()->rect().x;
        EXPECT_GT(x, lastX) << "level " << n << " stands right of the one before";
        lastX = x;
    }
    // The row is as wide as its buttons, so the scroll reaches the last one.
    const Rect last = object(level(levels - 1))->getComponent<RectTransform>()->rect();
    const Rect row = content->getComponent<RectTransform>()->rect();
    EXPECT_LE(last.x + last.width, row.x + row.width);
}

TEST_F(LevelMap, ALevelFileInAnAddedFolderGetsTheNextButton) {
    // Counted before the folder is added, so this is also the new level's index: n shipped files
    // take 0 to n - 1 and the added one takes n.
    const int shipped = static_cast<int>(LevelFiles::list().size());
    const std::filesystem::path extra = dataDir / "my-levels";
    std::filesystem::create_directories(extra);
    // A copy of a shipped level serves as the added file, so its content is known to be a real
    // level.
    std::filesystem::copy_file(LevelFiles::list().front(), extra / "90-mine.json");
    ASSERT_TRUE(LevelFiles::addFolder(extra.string()));
    openMap();
    // Added folders are kept statically, so they are cleared as soon as the map is built and
    // before an assertion can leave the test early.
    LevelFiles::clearAddedFolders();
    ASSERT_TRUE(shown(level(shipped)));
    EXPECT_EQ(object(level(shipped))->getComponent<LevelSelection>()->levelNo, shipped);
    EXPECT_FALSE(object(level(shipped + 1)));
}

TEST_F(LevelMap, LockedOpenAndFinishedLevelsShowWhatIsStored) {
    PrefsManager::setCurrentLevelStatus(0, "Unlocked");
    PrefsManager::setLevelCompleteStatus(0, "Completed");
    PrefsManager::setLevelBestTime(0, 42);
    PrefsManager::setLevelsStars(0, 2);
    openMap();

    const Face finished = face(0);
    EXPECT_FALSE(finished.lock);
    EXPECT_TRUE(finished.image);
    EXPECT_TRUE(finished.interactable);
    EXPECT_TRUE(finished.number);
    EXPECT_EQ(finished.numberText, "1");
    EXPECT_EQ(finished.time, "42 秒");
    EXPECT_TRUE(finished.starPanel);
    EXPECT_EQ(finished.stars, 2);

    const Face locked = face(1);
    EXPECT_TRUE(locked.lock);
    EXPECT_FALSE(locked.image);
    EXPECT_FALSE(locked.interactable);
    EXPECT_FALSE(locked.number) << "a locked level hides its number";
    EXPECT_EQ(locked.stars, 0);
    // The tap may be refused or swallowed; what must not happen is that it lands and also makes
    // level 1 the current one.
    EXPECT_FALSE(uiSystem()->tap(level(1)) && PrefsManager::getCurrentLevel() == 1);
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 0);

    // Level 1 opens, unfinished; level 0 is finished without a star. The map is rebuilt the
    // next time it is shown.
    PrefsManager::setCurrentLevelStatus(1, "Unlocked");
    // The setter adds to the stored stars, so passing the negative of the current value brings
    // them to zero: 2 + (-2) = 0.
    PrefsManager::setLevelsStars(0, -PrefsManager::getLevelsStars(0));
    MainUIController::Instance()->OnClickBack();
    MainUIController::Instance()->OnClickPlay();
    MainUIController::Instance()->OnClickGunSelectionPlay();
    step();
    const Face open = face(1);
    EXPECT_FALSE(open.lock);
    EXPECT_TRUE(open.image);
    EXPECT_TRUE(open.interactable);
    EXPECT_EQ(open.time, "--:--");
    EXPECT_EQ(open.stars, 0);
    EXPECT_FALSE(open.starPanel);
    const Face noStar = face(0);
    // The star panel follows the completed status and not the star count: level 0 is finished and
    // shows an empty panel, while level 1 is merely open and shows none.
    EXPECT_TRUE(noStar.starPanel);
    EXPECT_EQ(noStar.stars, 0);
}

// A list much wider than its view, as twenty levels make it.
class LevelArrows : public MainMenuWorld {
protected:
    void SetUp() override {
        MainMenuWorld::SetUp();
        GameObject* root = GameObject::create("Canvas");
        root->addComponent<RectTransform>();
        root->addComponent<Canvas>();
        GameObject* view = GameObject::create("Scroll", root);
        auto* viewRect = view->addComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the actual size, so the view is 1000 wide
        // whatever the canvas measures.
        viewRect->anchorMin = viewRect->anchorMax = viewRect->pivot = {0.5f, 0.5f};
        viewRect->sizeDelta = {1000, 300};
        view->addComponent<Image>();
        GameObject* content = GameObject::create("Content", view);
        auto* contentRect = content->addComponent<RectTransform>();
        // Anchored and pivoted at the left edge, the 4000 wide content extends to the right of a
        // 1000 wide view, which leaves 3000 to scroll.
        contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
        contentRect->sizeDelta = {4000, 280};
        list = view->addComponent<ScrollRect>();
        list->content = contentRect;
        list->vertical = false;
        arrow = GameObject::create("Arrow", root)->addComponent<LevelScroll>();
        arrow->scrollObject = list;
        step();
    }
    // Places the list at from, holds the arrow for the given frames and returns where the list
    // ends up. The three frames after the release are there to catch a list that keeps creeping
    // once the arrow is let go.
    float hold(LevelScroll::ScrollType type, float from, int frames) {
        arrow->scrollType = type;
        list->setNormalizedPosition({from, 0});
        PointerEventData press;
        arrow->onPointerDown(press);
        step(frames);
        arrow->onPointerUp(press);
        step(3);
        return list->normalizedPosition().x;
    }
    ScrollRect* list = nullptr;
    LevelScroll* arrow = nullptr;
};

TEST_F(LevelArrows, TheListCreepsWhileAnArrowIsHeldAndNotPastItsEnds) {
    using T = LevelScroll::ScrollType;
    // The list moves 0.001 of its range per frame: 10 frames right from 0 reach 0.01, and 20
    // frames left from 0.5 reach 0.48. The last two cases start at an end and must stay there.
    const struct {
        T type;
        float from;
        int frames;
        float to;
    } cases[] = {{T::Right, 0, 10, 0.01f}, {T::Left, 0.5f, 20, 0.48f}, {T::Right, 1, 10, 1}, {T::Left, 0, 10, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(hold(c.type, c.from, c.frames), c.to, 1e-4f)
            << (c.type == T::Right ? "right" : "left") << " from " << c.from;
}

TEST_F(LevelArrows, TheWheelOverTheListTurnsItANotchAtATime) {
    ScriptedInput* mouse = world->module<InputSystem>().scripted();
    ASSERT_NE(mouse, nullptr);
    const Rect view = list->viewportRect()->rect();
    // Normalized position runs over the hidden width only, so one notch is the wheel step in
    // pixels divided by 4000 - 1000 = 3000.
    const float notch = ScrollRect::wheelStepPixels / (list->content->rect().width - view.width);
    // A negative wheel moves the list right, and three notches in one frame count in full. A
    // positive wheel at the left end has nowhere to go, and a pointer 5 pixels outside the view
    // leaves the list alone.
    const struct {
        Vector2 at;
        float wheel, to;
    } cases[] = {{view.center(), -1, notch}, {view.center(), -3, 3 * notch}, {view.center(), 1, 0},
                 {{view.x - 5, view.center().y}, -1, 0}};
    for (const auto& c : cases) {
        list->setNormalizedPosition({0, 0});
        mouse->setMousePosition(c.at);
        mouse->scroll({0, c.wheel});
        step();
        EXPECT_NEAR(list->normalizedPosition().x, c.to, 1e-3f) << "wheel " << c.wheel << " at " << c.at.x;
    }
}

} // namespace
} // namespace sh::testing
