#include "game/menus/privacy_policy.h"

#include "game/menus/outward_links.h"
#include "game/menus/random_description.h"
#include "platform/application.h"

namespace sh {

void PrivacyPolicy::reflect(Reflection<PrivacyPolicy>& r) {
    r.field("descritions", &PrivacyPolicy::descritions)
        .field("showRandomDescriptions", &PrivacyPolicy::showRandomDescriptions)
        .field("descriptionText", &PrivacyPolicy::descriptionText)
        .method("btnYes", &PrivacyPolicy::btnYes)
        .method("btnNo", &PrivacyPolicy::btnNo);
}
SH_REFLECT(PrivacyPolicy);

void PrivacyPolicy::onEnable() { showRandomDescription(descritions, showRandomDescriptions, descriptionText.get()); }

void PrivacyPolicy::btnYes() {
    AddsManager* ads = AddsManager::Instance();
    if (!ads) return;
    Application::openURL(OutwardLinks::privacyPage(ads->currentAccount));
    gameObject().setActive(false);
}

void PrivacyPolicy::btnNo() { gameObject().setActive(false); }

} // namespace sh
