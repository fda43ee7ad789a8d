#pragma once
// What the menus' yes/no cards share (the exit confirmation, the more-games, privacy and social
// panels): a line of text that may show another of the card's descriptions, picked at random,
// each time it opens, and "no", which closes it. Each card registers these under its own name.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

class DescribedPanel : public Behaviour {
public:
    std::vector<std::string> descritions;
    bool showRandomDescriptions = false;
    Ref<Text> descriptionText;

    void btnNo();
    void onEnable() override;

protected:
    template <class T>
    static void reflectPanel(Reflection<T>& r) {
        r.field("descritions", static_cast<std::vector<std::string> T::*>(&DescribedPanel::descritions))
            .field("showRandomDescriptions", static_cast<bool T::*>(&DescribedPanel::showRandomDescriptions))
            .field("descriptionText", static_cast<Ref<Text> T::*>(&DescribedPanel::descriptionText))
            .method("btnNo", static_cast<void (T::*)()>(&DescribedPanel::btnNo));
    }
};

} // namespace sh
