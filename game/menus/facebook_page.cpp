/*
 * Opens one fixed account's social page on a press, so unlike the social panel it needs no
 * advertising manager.
 */
#include "game/menus/facebook_page.h"

#include "game/menus/installed_app.h"
#include "game/menus/outward_links.h"

namespace sh {

void FacebookPage::reflect(Reflection<FacebookPage>& r) { r.method("ButtonClick", &FacebookPage::ButtonClick); }
SH_REFLECT(FacebookPage);

bool FacebookPage::checkPackageAppIsPresent(const std::string& package) const { return isPackageInstalled(package); }

void FacebookPage::ButtonClick() {
    const std::string page = OutwardLinks::socialPageId(AddsManager::Account::Corvane);
    // An empty id means there is no page, and the press ends here.
    if (page.empty()) return;
    OutwardLinks::openSocialPage(page, checkPackageAppIsPresent(OutwardLinks::socialAppPackage));
}

} // namespace sh
