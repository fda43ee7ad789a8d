// A desktop has no package manager of phone apps: the list comes from the settings, so a run
// can play a phone that has the social network's app (device.installedPackages).
#include "platform/device.h"
#include "runtime/core/config.h"

#include <sstream>

namespace sh {

std::vector<std::string> InstalledPackages::packageNames() {
    std::vector<std::string> names;
    std::stringstream list(Config::getString("device.installedPackages"));
    std::string name;
    while (std::getline(list, name, ',')) {
        const auto first = name.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
    }
    return names;
}

} // namespace sh
