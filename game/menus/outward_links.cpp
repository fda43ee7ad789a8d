/*
 * Composes a settings key for each account, reads the text behind it and joins the parts into an
 * address. Only openSocialPage opens anything; the other functions return strings.
 */
#include "game/menus/outward_links.h"

#include "game/menus/url_query.h"
#include "platform/application.h"
#include "platform/service_settings.h"

namespace sh {
namespace {

std::string accountKey(AddsManager::Account account, const char* what) {
    // Serves any account not matched below. Corvane with "privacyPage" gives
    // links.corvane.privacyPage.
    const char* name = "heliad";
    if (account == AddsManager::Account::Corvane) name = "corvane";
    if (account == AddsManager::Account::Mirelow) name = "mirelow";
    return std::string("links.") + name + "." + what;
}

} // namespace

std::string OutwardLinks::storeDeveloperPage(AddsManager::Account account) {
    return withQuery(ServiceSettings::text("links.storeDeveloperPage"), "id",
                     ServiceSettings::text(accountKey(account, "developerName")));
}

std::string OutwardLinks::privacyPage(AddsManager::Account account) {
    return ServiceSettings::text(accountKey(account, "privacyPage"));
}

std::string OutwardLinks::socialPageId(AddsManager::Account account) {
    // Returns before the lookup, so no setting is read for this account.
    if (account == AddsManager::Account::Mirelow) return {};
    return ServiceSettings::text(accountKey(account, "socialPageId"));
}

std::string OutwardLinks::socialDeepLink(const std::string& pageId) { return "fb://page/" + pageId; }

std::string OutwardLinks::socialWebPage(const std::string& pageId) {
    return ServiceSettings::text("links.socialWebPage") + pageId;
}

void OutwardLinks::openSocialPage(const std::string& pageId, bool appInstalled) {
    // The installed check comes first, so the app link is tried only with the app present; a false
    // result from openURL falls through to the web page.
    if (appInstalled && Application::openURL(socialDeepLink(pageId))) return;
    Application::openURL(socialWebPage(pageId));
}

} // namespace sh
