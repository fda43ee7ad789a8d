#pragma once
// The exit confirmation: yes quits, no closes it; each opening may show one of its lines.
#include "game/menus/described_panel.h"

namespace sh {

class popupExit final : public DescribedPanel {
public:
    void btnYes();

    static void reflect(Reflection<popupExit>& r);
};

} // namespace sh
