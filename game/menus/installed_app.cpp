/*
 * Compares the wanted package name with each one the device reports, matching case and full
 * length, and stops at the first match.
 */
#include "game/menus/installed_app.h"

#include "platform/device.h"

namespace sh {

bool isPackageInstalled(const std::string& package) {
    const std::vector<std::string> installed = InstalledPackages::packageNames();
    for (std::size_t i = 0; i < installed.size(); ++i)
        if (installed[i] == package) return true;
    return false;
}

} // namespace sh
