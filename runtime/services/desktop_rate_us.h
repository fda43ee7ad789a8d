#pragma once
// The rate-us popup on desktop: "rate" opens the game's review page (config key
// "rateUs.url") and closes the dialog, "later" only closes it. The popup of the loaded scene is
// the shared instance from the moment it wakes.
#include "platform/engine/reflection.h"
#include "platform/rate_us.h"

namespace sh {

class DesktopRateUs final : public RateUsPopup {
public:
    Ref<GameObject> dialog;

    GameObject* dialogObject() const override { return dialog.get(); }
    void Rate();
    void Later();

    void awake() override;
    static void reflect(Reflection<DesktopRateUs>& r);
};

} // namespace sh
