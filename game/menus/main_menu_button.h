#pragma once
// A second set of main-menu button handlers: each opens one of the menu's popups (exit, rate
// us, more games, privacy, social page, free cash) or starts a cash bundle.
#include "platform/engine.h"

#include <string>

namespace sh {

class MainMenuButton final : public Behaviour {
public:
    Ref<GameObject> popupMoreGame;
    Ref<GameObject> popupPrivcyPolicy;
    Ref<GameObject> popupFacebook;
    Ref<GameObject> popupFreeCash;
    Ref<GameObject> popupExit;

    void OnClickExit();
    void OnClickRateus();
    void OnClickMoreGames();
    void OnClickPrivcyPolicy();
    void OnclickFacebook();
    void OnClickbtnFreeCash();
    void OnClickBuyInApp(std::string IAsku);

    static void reflect(Reflection<MainMenuButton>& r);
};

} // namespace sh
