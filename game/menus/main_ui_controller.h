#pragma once
// The menu scene's controller: a new player's first-run progress, the cash balance, and the
// moves between the main menu, the gun selection with its 3D display, the level map, the
// store, the free-cash offer, the quit dialog and the rate-us and more-games dialogs. It also
// asks the publisher for the menu's banner and interstitials and opens the publisher's pages.
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/ui.h"

#include <string>

namespace sh {

class MainUIController final : public Behaviour {
public:
    Ref<GameObject> levelsSelection;
    Ref<GameObject> store;
    Ref<GameObject> mainMenu;
    Ref<GameObject> gunSelection;
    Ref<GameObject> guns3D;
    Ref<GameObject> FreeCashDialoge;
    Ref<GameObject> videoNotAvailble;
    Ref<GameObject> loading;
    Ref<Text> totalCash;
    Asset<AudioClip> tapSound;
    Ref<AudioSource> source;
    Ref<GameObject> quitDialog;
    Ref<CanvasGroup> mainCanvas;
    Ref<Text> canvasMessage;
    static Ref<MainUIController> instance;
    Ref<GameObject> rateUsDialog;
    Ref<GameObject> moreGamesDialog;

    // `instance` while its scene lives, else the first controller of the loaded scenes (cached).
    static MainUIController* Instance();

    void OnClickPlay();
    void OnClickGunSelectionPlay();
    void OnClickGunSelectionBack();
    void OnClickBack();
    void OnClickStore();
    void OnClickStoreBack();
    void OnClickBundle(std::string sku);
    void FreeCash();
    void FreeCashNo();
    void FreeCashYes();
    void OnGetReward();
    void VideoNotAvailable();
    void Ok();
    void OnClickExit();
    void OnClickYes();
    void OnClickNo();
    void OnClickRateUs();
    void OnClickMoreGames();
    void objectDeactive(GameObject* dialog);
    void OnRateUs();
    void OnMoreGames();
    void OnClickPrivacyPolicy();
    void OnClickKeFu();
    void loadingOn();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    static void reflect(Reflection<MainUIController>& r);

private:
    void tap();
    void interstitial();
};

} // namespace sh
