// Feeds arbitrary bytes to the service settings as the text of config.json, then reads them as
// every service does at start-up: the web limits, the publisher's, the store's and the rewarded
// video's settings, the outward links, the installed packages and the game's identifier. Any
// outcome is fine but a crash, a sanitizer report or a leak; a file that does not load keeps
// the settings before it.
#include "game/menus/outward_links.h"
#include "platform/application.h"
#include "platform/device.h"
#include "runtime/core/config.h"
#include "runtime/core/log_setup.h"
#include "runtime/services/desktop_publisher.h"
#include "runtime/services/desktop_rewarded_video.h"
#include "runtime/services/sandbox_store.h"
#include "runtime/services/web_service.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace sh;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configureLog(false, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!Config::loadText(std::string_view(reinterpret_cast<const char*>(data), size), "config.json", why)) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    const WebLimits limits = WebLimits::fromConfig();
    if (limits.maxBytes < 1 || !(limits.timeoutSeconds > 0)) __builtin_trap();
    const DesktopPublisherSettings publisher = DesktopPublisherSettings::fromConfig();
    const SandboxStoreSettings store = SandboxStoreSettings::fromConfig();
    if (!(store.dialogSeconds >= 0) || !(publisher.timing.bannerSeconds >= 0)) __builtin_trap();
    { DesktopRewardedVideo video; }
    for (auto account : {AddsManager::Account::Heliad, AddsManager::Account::Corvane, AddsManager::Account::Mirelow}) {
        OutwardLinks::storeDeveloperPage(account);
        OutwardLinks::privacyPage(account);
        OutwardLinks::socialWebPage(OutwardLinks::socialPageId(account));
    }
    InstalledPackages::packageNames();
    Application::identifier();
    Config::getNumber("spreadsheet.timeoutSeconds", 8);
    Config::getString("spreadsheet.address");
    Config::getString("rateUs.url");
    return 0;
}
