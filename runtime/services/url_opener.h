#pragma once
// Opens a web page with the device's browser. Without a window there is nobody to read it,
// so a headless run only logs the address.
#include <functional>
#include <string>

namespace sh {

using UrlOpener = std::function<bool(const std::string& url)>;

bool openUrlWithDevice(const std::string& url);

} // namespace sh
