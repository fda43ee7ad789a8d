#pragma once
// Where Application::openURL sends an address: the device's opener unless a test or a tool
// installed another.
#include "runtime/services/url_opener.h"

namespace sh {

// An empty opener goes back to the device's.
void installUrlOpener(UrlOpener opener);

} // namespace sh
