#pragma once
// Where the outward links of each publishing account lead. Every address and name is a
// service setting (links.*); only how they are put together is fixed here:
//   store developer page   links.storeDeveloperPage ?id= links.<account>.developerName
//   privacy page           links.<account>.privacyPage
//   social page            fb://page/<links.<account>.socialPageId> in the social app, else
//                          links.socialWebPage followed by the page id
// with <account> heliad, corvane or mirelow. The third account has no social page.
#include "game/monetisation/adds_manager.h"

#include <string>

namespace sh {

struct OutwardLinks {
    static constexpr const char* socialAppPackage = "com.facebook.katana";

    static std::string storeDeveloperPage(AddsManager::Account account);
    static std::string privacyPage(AddsManager::Account account);
    // Empty for an account without a social page.
    static std::string socialPageId(AddsManager::Account account);
    static std::string socialDeepLink(const std::string& pageId);
    static std::string socialWebPage(const std::string& pageId);
    // The social page in the social app when it is installed and takes the link, else in the
    // browser: a device that cannot follow the app's own link still shows the page.
    static void openSocialPage(const std::string& pageId, bool appInstalled);
};

} // namespace sh
