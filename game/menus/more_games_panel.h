#pragma once
// The more-games panel: asks before sending the player to the publisher's developer page in the store.
// Opening picks one of its descriptions at random; "yes" opens the page of the account the
// advertising manager publishes under and closes the panel; without a manager it does nothing.
#include "game/menus/described_panel.h"

namespace sh {

class _MoreGames final : public DescribedPanel {
public:
    void btnYes();

    static void reflect(Reflection<_MoreGames>& r);
};

} // namespace sh
