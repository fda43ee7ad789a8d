#pragma once
// Opens a page with the device's browser or mail program. Only http, https and mailto addresses
// are handed over: anything else could start a program or read a file. Without a window there
// is nobody to read the page, so a headless run only logs the address. The log never shows an
// address's query or fragment, which can carry ids and keys.
#include <functional>
#include <string>

namespace sh {

// True when the page was handed to the device; false, with a line saying why, otherwise.
using UrlOpener = std::function<bool(const std::string& url)>;

bool openUrlWithDevice(const std::string& url);

} // namespace sh
