#pragma once
// Asks the device's package manager whether an app is installed, walking its list as the
// phone hands it over.
#include <string>

namespace sh {

bool isPackageInstalled(const std::string& package);

} // namespace sh
