#pragma once
// The free-cash offer: watch a rewarded video for cash. It shows the reward when the video
// was granted and a notice when none was available; the cash itself is the advertising
// manager's to give.
#include "platform/engine.h"
#include "platform/ui.h"

namespace sh {

class FreeCash final : public Behaviour {
public:
    void btnViewAdd();
    void btnClosePopup();

    void onEnable() override;

    static void reflect(Reflection<FreeCash>& r);

private:
    int reward = 0;
    Ref<GameObject> popupGetReward;
    Ref<GameObject> popupRewardNotAvailble;
    Ref<GameObject> popupViewAddsConfirmation;
    Ref<Text> cash;
};

} // namespace sh
