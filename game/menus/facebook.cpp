/*
 * Opens the social page of whichever account the advertising manager has current, passing along
 * whether the social app is installed so the link can be opened the right way.
 */
#include "game/menus/facebook.h"

#include "game/menus/installed_app.h"
#include "game/menus/outward_links.h"

namespace sh {

void facebook::reflect(Reflection<facebook>& r) {
    reflectPanel(r);
    r.method("btnYes", &facebook::btnYes)
        .method("FacebookClick", &facebook::FacebookClick);
}
SH_REFLECT(facebook);

void facebook::btnYes() { FacebookClick(); }

bool facebook::checkPackageAppIsPresent(const std::string& package) const { return isPackageInstalled(package); }

void facebook::FacebookClick() {
    AddsManager* ads = AddsManager::Instance();
    // Without the manager there is no account to look up, so the press does nothing.
    if (!ads) return;
    const std::string page = OutwardLinks::socialPageId(ads->currentAccount);
    if (page.empty()) return;
    OutwardLinks::openSocialPage(page, checkPackageAppIsPresent(OutwardLinks::socialAppPackage));
}

} // namespace sh
