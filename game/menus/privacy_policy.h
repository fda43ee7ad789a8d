#pragma once
// The privacy panel: asks before opening the publisher's privacy-policy page.
// Opening picks one of its descriptions at random; "yes" opens the page of the account the
// advertising manager publishes under and closes the panel; without a manager it does nothing.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

class PrivacyPolicy final : public Behaviour {
public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<Text> descriptionText;

    void btnYes();
    void btnNo();

    void onEnable() override;

    static void reflect(Reflection<PrivacyPolicy>& r);
};

} // namespace sh
