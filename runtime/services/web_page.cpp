/*
 * Hands the page to the device's opener and drops its answer.
 */
#include "platform/web_page.h"

#include "runtime/services/url_opener.h"

namespace sh {

void WebPage::open(const std::string& url) { openUrlWithDevice(url); }

} // namespace sh
