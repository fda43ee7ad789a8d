#include "game/menus/facebook.h"

#include "game/menus/installed_app.h"
#include "game/menus/outward_links.h"
#include "game/menus/random_description.h"

namespace sh {

void facebook::reflect(Reflection<facebook>& r) {
    r.field("descritions", &facebook::descritions)
        .field("showRandomDescriptions", &facebook::showRandomDescriptions)
        .field("descriptionText", &facebook::descriptionText)
        .method("btnYes", &facebook::btnYes)
        .method("btnNo", &facebook::btnNo)
        .method("FacebookClick", &facebook::FacebookClick);
}
SH_REFLECT(facebook);

void facebook::onEnable() { showRandomDescription(descritions, showRandomDescriptions, descriptionText.get()); }

void facebook::btnYes() { FacebookClick(); }

void facebook::btnNo() { gameObject().setActive(false); }

bool facebook::checkPackageAppIsPresent(const std::string& package) const { return isPackageInstalled(package); }

void facebook::FacebookClick() {
    AddsManager* ads = AddsManager::Instance();
    if (!ads) return;
    const std::string page = OutwardLinks::socialPageId(ads->currentAccount);
    if (page.empty()) return;
    OutwardLinks::openSocialPage(page, checkPackageAppIsPresent(OutwardLinks::socialAppPackage));
}

} // namespace sh
