#pragma once
// The gameplay scene's screen side: the item tally, the HUD refreshed every frame from the
// level controller and the kit, and the level's dialogs.
#include "game/progress/item_id.h"
#include "platform/engine.h"
#include "platform/fpkit.h"
#include "platform/media/audio.h"
#include "platform/ui.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sh {

class LevelsController;

class UIController final : public Behaviour {
public:
    Ref<GameObject> pauseDialog;
    Ref<AudioSource> source;
    Asset<AudioClip> clickSound;
    Ref<GameObject> ItemsList;
    Ref<Text> playerHealthText;
    Ref<Text> ammoText;
    Ref<Text> startLevelText;
    Ref<Text> hudWaveText;
    Ref<Text> hudHeadshotText;
    Ref<Text> hudEnemyText;
    Ref<Text> hudTimeText;
    std::vector<Ref<GameObject>> hudLevelStar;
    Ref<Text> gameOverMessage;
    Ref<GameObject> gameOverDialog;
    Ref<GameObject> levelCompleteDialog;
    Ref<Text> CashText;
    Ref<Text> headshotText;
    Ref<Text> usedTimeText;
    std::vector<Ref<GameObject>> playerLevelStar;
    Ref<GameObject> loading;
    Ref<GameObject> levelsStartDialog;
    Ref<LevelsController> _levelController;
    Ref<FpPlayer> player;
    Ref<FpWeaponHolder> playerWeapon;
    static Ref<UIController> instence;
    int timeUsedBeforeVideo = 0;
    int bulletUsedBeforeVideo = 0;
    Ref<GameObject> headShotEffect;
    Ref<GameObject> itemListParent;
    Ref<GameObject> itemsListTemplate;
    Ref<Slider> sensitivitySlider;
    Ref<Text> waveAnnouncement; // "第 N 波", shown for a moment as each new wave begins

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Item tally.
    void InitialiseItem(int itemId);
    void ItemDestroyed(int itemId);
    // HUD and the level-start side.
    void enableHeadShotEffect();
    void showStartLevel(std::string message);
    void itemslist(std::string message);
    void TasksList();
    void ItemsDialogueClose(GameObject* obj);
    // Wave `number` (counted from 1) has just begun.
    void announceWave(int number);
    void hideWaveAnnouncement();

    // Dialogs and the ways out of the level.
    void OnCLickLevelStart();
    void OnCLickPause();
    void timeZero();
    void OnCLickUnPause();
    void OnCLickWatchVideo();
    void OnVideoComplete();
    void OnCLickReplay();
    void OnCLickNextLevel();
    void OnCLickHome();
    void GameOver(std::string message);
    void LevelComplete();

    // The tally as it stands; empty before the first prop registers.
    const std::vector<itemInfo>& items() const;

    static void reflect(Reflection<UIController>& r);

private:
    void refreshHud();
    void playClick();
    void leaveFor(const char* scene);
    // A way out whose scene could not be built leaves the player in the level under the
    // loading overlay; this takes them to the menu instead (or back to the level's dialogs
    // when the menu itself will not load).
    void checkLeaving();
    // Runs `then` once the tap-to-fill prompt has been filled.
    void behindPrompt(void (UIController::*then)());
    void freezeNow();
    void freezeNextUpdate();
    std::unique_ptr<std::vector<itemInfo>> itemList;
    AsyncOperation leaving_;
    std::string leavingFor_;
    std::uint64_t settingsSeen_ = 0;
};

} // namespace sh
