#include "game/menus/up_date_game.h"

#include "game/menus/url_query.h"
#include "platform/application.h"
#include "platform/service_settings.h"
#include "platform/settings.h"

namespace sh {

Ref<UpDateGame> UpDateGame::kept_;

void UpDateGame::reflect(Reflection<UpDateGame>& r) {
    r.field("upgradePopUp", &UpDateGame::upgradePopUp)
        .method("btnUpdate", &UpDateGame::btnUpdate)
        .method("btnCancel", &UpDateGame::btnCancel);
}
SH_REFLECT(UpDateGame);

bool UpDateGame::isUpdateRequire() const {
    const std::string own = Application::version();
    const std::string published = Settings::getString("Version", own);
    return !published.empty() && published != own;
}

void UpDateGame::start() {
    // The menu scene brings a fresh prompt each time it loads; the one kept from the last
    // visit makes way, so survivors do not pile up and the check runs again as it would.
    if (UpDateGame* earlier = kept_.get(); earlier && earlier != this) Object::destroy(&earlier->gameObject());
    kept_ = this;
    Object::dontDestroyOnLoad(&gameObject());
    if (isUpdateRequire() && upgradePopUp) upgradePopUp->setActive(true);
}

void UpDateGame::btnUpdate() {
    Application::openURL(withQuery(ServiceSettings::text("links.storeDetailsPage"), "id", Application::identifier()));
}

void UpDateGame::btnCancel() {
    if (upgradePopUp) upgradePopUp->setActive(false);
    Object::destroy(&gameObject());
}

} // namespace sh
