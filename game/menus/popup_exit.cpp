#include "game/menus/popup_exit.h"

#include "platform/application.h"

namespace sh {

void popupExit::onEnable() {
    if (!showRandomDescriptions || descritions.empty() || !descriptionText) return;
    descriptionText->text = descritions[Random::range(0, static_cast<int>(descritions.size()))];
}

void popupExit::btnYes() { Application::quit(); }
void popupExit::btnNo() { gameObject().setActive(false); }

void popupExit::reflect(Reflection<popupExit>& r) {
    r.field("descritions", &popupExit::descritions)
        .field("showRandomDescriptions", &popupExit::showRandomDescriptions)
        .field("descriptionText", &popupExit::descriptionText)
        .method("btnYes", &popupExit::btnYes)
        .method("btnNo", &popupExit::btnNo);
}
SH_REFLECT(popupExit);

} // namespace sh
