#pragma once
// The privacy panel: asks before opening the publisher's privacy-policy page.
// Opening picks one of its descriptions at random; "yes" opens the page of the account the
// advertising manager publishes under and closes the panel; without a manager it does nothing.
#include "game/menus/described_panel.h"

namespace sh {

class PrivacyPolicy final : public DescribedPanel {
public:
    void btnYes();

    static void reflect(Reflection<PrivacyPolicy>& r);
};

} // namespace sh
