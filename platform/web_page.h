#pragma once
// Opens an address with the device: the browser, or the app that owns the link.
#include <string>

namespace sh {

struct WebPage {
    static void open(const std::string& url);
};

} // namespace sh
