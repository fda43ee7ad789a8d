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
};

} // namespace sh
