#pragma once
// The social panel: asks before opening the publisher's social page, in the social network's
// app when it is installed, else in the browser. It stays open after the page opens; "no"
// closes it. The third account has no social page, so "yes" does nothing there.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

class facebook final : public Behaviour {
public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<Text> descriptionText;

    void btnYes();
    void btnNo();
    void FacebookClick();
    // Whether an app with this Android package name is installed.
    bool checkPackageAppIsPresent(const std::string& package) const;

    void onEnable() override;

    static void reflect(Reflection<facebook>& r);
};

} // namespace sh
