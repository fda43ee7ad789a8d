/*
 * Runs one level button on the map. Saved progress decides whether it looks locked, open or
 * finished, and this is read again each time the button is enabled. A press stores the chosen
 * level, shows the menu's loading screen and then reaches LoadNext, either directly or once the
 * tap prompt has been filled.
 */
#include "game/menus/level_selection.h"

#include "game/menus/loading.h"
#include "game/menus/main_ui_controller.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "platform/publisher.h"

#include <string>

namespace sh {

namespace {
constexpr const char* gameplayScene = "Gameplay";
} // namespace

void LevelSelection::awake() { levelButton = getComponent<Button>(); }

// Only the exact unLocked value opens a level; any other stored status counts as locked.
bool LevelSelection::unlocked() const { return PrefsManager::getCurrentLevelStatus(levelNo) == PrefsManager::unLocked; }

// The button's own image sits on the lock's parent: a locked level shows only its lock.
void LevelSelection::setButtonImage(bool on) {
    if (!levelLock) return;
    if (GameObject* face = levelLock->parent())
        if (auto* image = face->getComponent<Image>()) image->setEnabled(on);
}

void LevelSelection::hideStars() {
    for (const Ref<GameObject>& icon : star)
        if (icon) icon->setActive(false);
}

void LevelSelection::showFinished() {
    if (PrefsManager::getLevelCompleteStatus(levelNo) == PrefsManager::completed) {
        if (levelTimeText) levelTimeText->setPattern("{0} 秒", {std::to_string(PrefsManager::getLevelBestTime(levelNo))});
        if (starPanel) starPanel->setActive(true);
        hideStars();
        const int stars = PrefsManager::getLevelsStars(levelNo);
        // Bounded by the icons as well as the saved count, so 3 saved stars on a button with 2
        // icons light 2.
        for (int i = 0; i < stars && i < static_cast<int>(star.size()); ++i)
            if (star[i]) star[i]->setActive(true);
    } else {
        hideStars();
        if (levelTimeText) levelTimeText->text = "--:--";
    }
}

// The lock, the image and the button's response to presses change together, so a level that looks
// locked cannot be pressed.
void LevelSelection::setLocked(bool locked) {
    if (levelLock) levelLock->setActive(locked);
    setButtonImage(!locked);
    if (levelButton) levelButton->interactable = !locked;
}

void LevelSelection::onEnable() {
    const bool locked = !unlocked();
    setLocked(locked);
    if (locked)
        hideStars();
    else
        showFinished();
}

// The first showing also writes the number, and a locked level hides its label.
void LevelSelection::start() {
    // The number is written to the label's first child, which must carry a Text. Levels count from
    // 0 but are shown from 1, so levelNo 0 reads "1".
    if (levelTxt && !levelTxt->gameObject().children().empty())
        if (auto* number = levelTxt->gameObject().children().front()->getComponent<Text>())
            number->text = std::to_string(levelNo + 1);
    const bool locked = !unlocked();
    setLocked(locked);
    if (levelTxt) levelTxt->gameObject().setActive(!locked);
    if (!locked) showFinished();
}

void LevelSelection::loadLevel() {
    if (source) source->play();
    // Stored before any load begins, so the choice is already saved when the gameplay scene
    // starts.
    PrefsManager::setCurrentLevel(levelNo);
    if (MainUIController* menu = MainUIController::Instance()) menu->loadingOn();
    if (PublisherBridge::instance().isShielded()) {
        invoke("LoadNext", 0);
        return;
    }
    Ref<LevelSelection> self = this;
    // The button may be gone by the time the prompt is filled, so the callback checks that it is
    // still alive.
    CheckTouch::Show([self] {
        if (LevelSelection* alive = self.get()) alive->invoke("LoadNext", 0);
    });
}

// Called by name through invoke, which is why it is registered in reflect. The load starts first
// and does not depend on the menu; without a menu or a Loading component only the progress display
// is missed.
void LevelSelection::LoadNext() {
    AsyncOperation load = SceneManager::loadSceneAsync(gameplayScene);
    // The menu's loading screen follows the load with its bar and percentage.
    if (MainUIController* menu = MainUIController::Instance())
        if (menu->loading)
            if (auto* screen = menu->loading->getComponent<Loading>()) screen->follow(load);
}

void LevelSelection::reflect(Reflection<LevelSelection>& r) {
    r.field("levelNo", &LevelSelection::levelNo)
        .field("levelTxt", &LevelSelection::levelTxt)
        .field("levelLock", &LevelSelection::levelLock)
        .field("starPanel", &LevelSelection::starPanel)
        .field("star", &LevelSelection::star)
        .field("source", &LevelSelection::source)
        .field("levelTimeText", &LevelSelection::levelTimeText)
        .method("loadLevel", &LevelSelection::loadLevel)
        .method("LoadNext", &LevelSelection::LoadNext);
}
SH_REFLECT(LevelSelection);

} // namespace sh
