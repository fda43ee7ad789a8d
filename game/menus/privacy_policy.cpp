/*
 * Turns a yes press into an opened web page chosen by the advertising manager's account.
 */
#include "game/menus/privacy_policy.h"

#include "game/menus/outward_links.h"
#include "platform/application.h"

namespace sh {

void PrivacyPolicy::reflect(Reflection<PrivacyPolicy>& r) {
    reflectPanel(r);
    r.method("btnYes", &PrivacyPolicy::btnYes);
}
SH_REFLECT(PrivacyPolicy);

void PrivacyPolicy::btnYes() {
    AddsManager* ads = AddsManager::Instance();
    // Returning here leaves the panel open, since it is hidden only after the page opens.
    if (!ads) return;
    Application::openURL(OutwardLinks::privacyPage(ads->currentAccount));
    gameObject().setActive(false);
}

} // namespace sh
