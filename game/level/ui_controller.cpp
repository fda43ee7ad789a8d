/*
 * Keeps the level's HUD: a tally of breakable props by kind, the live counters and the dialogs
 * that stop and restart time. Props add to the tally as they start and count it down as they
 * break, through the shared instance set on waking. The other counters are instead read from the
 * level, player and weapon on each update. Rows and labels are optional scene objects, so the
 * counting goes on without them.
 */
#include "game/level/ui_controller.h"

#include "game/level/levels_controller.h"
#include "game/level/prompt_stars.h"
#include "game/progress/constants.h"
#include "game/progress/prefs_manager.h"
#include "platform/publisher.h"
#include "platform/settings.h"

#include <cmath>
#include <string>

namespace sh {

Ref<UIController> UIController::instence;

// Delayed calls find methods by these names: renaming "timeZero" here means changing the call in
// TasksList as well.
void UIController::reflect(Reflection<UIController>& r) {
    r.field("pauseDialog", &UIController::pauseDialog)
        .field("source", &UIController::source)
        .field("clickSound", &UIController::clickSound)
        .field("ItemsList", &UIController::ItemsList)
        .field("playerHealthText", &UIController::playerHealthText)
        .field("ammoText", &UIController::ammoText)
        .field("startLevelText", &UIController::startLevelText)
        .field("hudWaveText", &UIController::hudWaveText)
        .field("hudHeadshotText", &UIController::hudHeadshotText)
        .field("hudEnemyText", &UIController::hudEnemyText)
        .field("hudTimeText", &UIController::hudTimeText)
        .field("hudLevelStar", &UIController::hudLevelStar)
        .field("gameOverMessage", &UIController::gameOverMessage)
        .field("gameOverDialog", &UIController::gameOverDialog)
        .field("levelCompleteDialog", &UIController::levelCompleteDialog)
        .field("CashText", &UIController::CashText)
        .field("headshotText", &UIController::headshotText)
        .field("usedTimeText", &UIController::usedTimeText)
        .field("playerLevelStar", &UIController::playerLevelStar)
        .field("loading", &UIController::loading)
        .field("levelsStartDialog", &UIController::levelsStartDialog)
        .field("_levelController", &UIController::_levelController)
        .field("player", &UIController::player)
        .field("playerWeapon", &UIController::playerWeapon)
        .field("timeUsedBeforeVideo", &UIController::timeUsedBeforeVideo)
        .field("bulletUsedBeforeVideo", &UIController::bulletUsedBeforeVideo)
        .field("headShotEffect", &UIController::headShotEffect)
        .field("itemListParent", &UIController::itemListParent)
        .field("itemsListTemplate", &UIController::itemsListTemplate)
        .field("sensitivitySlider", &UIController::sensitivitySlider)
        .field("waveAnnouncement", &UIController::waveAnnouncement)
        .method("InitialiseItem", &UIController::InitialiseItem)
        .method("ItemDestroyed", &UIController::ItemDestroyed)
        .method("enableHeadShotEffect", &UIController::enableHeadShotEffect)
        .method("showStartLevel", &UIController::showStartLevel)
        .method("itemslist", &UIController::itemslist)
        .method("TasksList", &UIController::TasksList)
        .method("ItemsDialogueClose", &UIController::ItemsDialogueClose)
        .method("hideWaveAnnouncement", &UIController::hideWaveAnnouncement)
        .method("OnCLickLevelStart", &UIController::OnCLickLevelStart)
        .method("OnCLickPause", &UIController::OnCLickPause)
        .method("timeZero", &UIController::timeZero)
        .method("OnCLickUnPause", &UIController::OnCLickUnPause)
        .method("OnCLickWatchVideo", &UIController::OnCLickWatchVideo)
        .method("OnVideoComplete", &UIController::OnVideoComplete)
        .method("OnCLickReplay", &UIController::OnCLickReplay)
        .method("OnCLickNextLevel", &UIController::OnCLickNextLevel)
        .method("OnCLickHome", &UIController::OnCLickHome)
        .method("GameOver", &UIController::GameOver)
        .method("LevelComplete", &UIController::LevelComplete);
}
SH_REFLECT(UIController);

namespace {

// A tally row's texts: child 0 names the kind, child 1 counts it.
Text* rowText(const Ref<GameObject>& row, int child) {
    // A row with one child has a name but no count, so asking for child 1 gives null instead of
    // reading past the end.
    if (!row || row->transform().childCount() <= child) return nullptr;
    return row->transform().child(child)->gameObject().getComponent<Text>();
}
void show(const Ref<Text>& text, std::string value) {
    // A label not set in the scene is skipped, so callers need not test each one.
    if (text) text->text = std::move(value);
}

} // namespace

void UIController::awake() {
    if (source) source->clip = clickSound;
    // The time scale is global, so a stop made by timeZero could otherwise carry over into this
    // scene.
    Time::setTimeScale(1);
    // Props reach the tally through this reference. It has to be set before they start, because
    // registerProp does nothing while it is null.
    instence = this;
}

void UIController::onDestroy() { restorePromptStars(); }

const std::vector<itemInfo>& UIController::items() const {
    // One shared empty list stands in until a prop registers, so the returned reference is valid
    // even then.
    static const std::vector<itemInfo> none;
    return itemList ? *itemList : none;
}

// Counts one more prop of a kind. The first of a kind creates its row with a count of 1; a second
// raises that row to 2 and adds none.
void UIController::InitialiseItem(int itemId) {
    Log::debug(itemIdName(itemId) + " ItemId");
    if (!itemList) itemList = std::make_unique<std::vector<itemInfo>>();
    for (itemInfo& entry : *itemList) {
        if (static_cast<int>(entry.itemId) != itemId) continue;
        Log::debug(" tempObject");
        ++entry.itemCount;
        Log::debug(std::to_string(entry.itemCount) + "item count before text log");
        if (Text* count = rowText(entry.item, 1)) count->text = std::to_string(entry.itemCount);
        return;
    }
    const std::vector<std::string>& names = Constants::itemName();
    // Guards the name lookup below. A rejected kind gets no entry, so its later break ends in the
    // error branch of ItemDestroyed.
    if (itemId < 0 || itemId >= static_cast<int>(names.size())) {
        Log::error("UIController: item kind " + std::to_string(itemId) + " is not in the catalogue");
        return;
    }
    GameObject* row = nullptr;
    // Without a template the row stays null, yet the entry is still added and counted; rowText
    // accepts a null row.
    if (itemsListTemplate) {
        row = instantiate(*itemsListTemplate, itemListParent.get());
        // The template row sits hidden in the scene; its copies are the visible rows.
        if (row) row->setActive(true);
    }
    Log::debug(" Instantiate itemObject" + (row ? row->name() : std::string()));
    itemInfo entry;
    entry.itemCount = 1;
    entry.itemName = names[itemId];
    entry.item = row;
    entry.itemId = static_cast<ItemId>(itemId);
    itemList->push_back(entry);
    if (Text* name = rowText(entry.item, 0)) name->text = entry.itemName;
    if (Text* count = rowText(entry.item, 1)) count->text = std::to_string(entry.itemCount);
}

void UIController::ItemDestroyed(int itemId) {
    itemInfo* entry = nullptr;
    if (itemList)
        for (itemInfo& e : *itemList)
            if (static_cast<int>(e.itemId) == itemId) {
                // The first match is enough, since InitialiseItem keeps one entry for each kind.
                entry = &e;
                break;
            }
    Log::debug("Destroyed after count");
    // A prop whose kind never registered has no row to count down; the level still counts
    // the break through the controller.
    if (!entry) {
        Log::error("UIController: no tally row for item kind " + itemIdName(itemId));
        return;
    }
    // The entry stays in the list at zero, so the player still sees the finished kind. With two
    // registered, the first break shows 1 and the second shows 0 and turns the name green.
    --entry->itemCount;
    if (Text* count = rowText(entry->item, 1)) count->text = std::to_string(entry->itemCount);
    if (entry->itemCount <= 0)
        if (Text* name = rowText(entry->item, 0)) name->color = Color{0, 1, 0, 1};
}

void UIController::update() {
    checkLeaving();
    refreshHud();
    // The settings opened over the pause dialog write the setting its slider shows: back on
    // the dialog, the slider says what the look now uses.
    if (Settings::changeCount() != settingsSeen_) {
        settingsSeen_ = Settings::changeCount();
        if (sensitivitySlider && pauseDialog && pauseDialog->activeInHierarchy())
            sensitivitySlider->setValueWithoutNotify(Settings::getFloat("Sensitivity", 0.5f));
    }
}

// Copies the current values into the labels on every update, so nothing has to tell the HUD about
// a change. Without a level controller all of it is skipped, while a missing player or weapon
// leaves out only its own label.
void UIController::refreshHud() {
    LevelsController* level = _levelController.get();
    if (!level) return;
    // Waves are counted from 0 but shown from 1.
    show(hudWaveText, std::to_string(level->levelsWave + 1));
    show(hudEnemyText, std::to_string(level->wavesEnemy));
    // The fraction is cut off, not rounded: 57.8 shows as 57.
    if (player) show(playerHealthText, std::to_string(static_cast<int>(std::trunc(player->hitPoints()))));
    if (playerWeapon)
        show(ammoText,
             std::to_string(playerWeapon->bulletsLeft()) + "/" + std::to_string(playerWeapon->bulletsToReload()));
    // Headshots still needed: 5 required and 2 made shows 3, while 7 made gives -2 and shows 0.
    // Without a current level the requirement counts as 0.
    const int owed = (level->currentLevel ? level->currentLevel->headShotCount : 0) - level->levelsHeadshot;
    show(hudHeadshotText, owed >= 1 ? std::to_string(owed) : "0");
    show(hudTimeText, std::to_string(level->levelsTime));
    // All stars go dark before the earned ones are lit, so a falling star count shows too. With 2
    // earned, indices 0 and 1 come on; the size check covers a count larger than the list.
    for (const Ref<GameObject>& star : hudLevelStar)
        if (star) star->setActive(false);
    for (int i = 0; i < level->levelsStar && i < static_cast<int>(hudLevelStar.size()); ++i)
        if (hudLevelStar[i]) hudLevelStar[i]->setActive(true);
}

void UIController::enableHeadShotEffect() {
    if (headShotEffect) headShotEffect->setActive(true);
}

// The text is set before the dialog opens, so it never appears with an older message.
void UIController::showStartLevel(std::string message) {
    show(startLevelText, std::move(message));
    if (levelsStartDialog) levelsStartDialog->setActive(true);
}

void UIController::itemslist(std::string) {}

void UIController::TasksList() {
    if (ItemsList) ItemsList->setActive(true);
    PublisherBridge& bridge = PublisherBridge::instance();
    if (!bridge.isShielded()) bridge.showInterstitial(0);
    // Time stops here and runs again in ItemsDialogueClose; a path that closes the list without
    // that call has to restore the time scale itself.
    invoke("timeZero", 0);
}

void UIController::ItemsDialogueClose(GameObject* obj) {
    if (obj) obj->setActive(false);
    // Restored even when no object was passed, so a close call always lets the game run again.
    Time::setTimeScale(1);
}

void UIController::timeZero() { Time::setTimeScale(0); }

} // namespace sh
