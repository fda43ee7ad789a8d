#pragma once
// The exit confirmation: yes quits, no closes it; each opening may show one of its lines.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

class popupExit final : public Behaviour {
public:
    void btnYes();
    void btnNo();

    void onEnable() override;

    static void reflect(Reflection<popupExit>& r);

private:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<Text> descriptionText;
};

} // namespace sh
