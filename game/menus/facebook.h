#pragma once
// The social panel: asks before opening the publisher's social page, in the social network's
// app when it is installed, else in the browser. It stays open after the page opens; "no"
// closes it. The third account has no social page, so "yes" does nothing there.
#include "game/menus/described_panel.h"

#include <string>

namespace sh {

class facebook final : public DescribedPanel {
public:
    void btnYes();
    void FacebookClick();
    // Whether an app with this Android package name is installed.
    bool checkPackageAppIsPresent(const std::string& package) const;

    static void reflect(Reflection<facebook>& r);
};

} // namespace sh
