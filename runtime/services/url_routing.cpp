/*
 * Keeps one process-wide opener, empty until one is installed, and returns the answer of whichever
 * opener took the address.
 */
#include "runtime/services/url_routing.h"

#include "platform/application.h"

#include <utility>

namespace sh {
namespace {
UrlOpener& installed() {
    static UrlOpener opener;
    return opener;
}
} // namespace

void installUrlOpener(UrlOpener opener) { installed() = std::move(opener); }

bool Application::openURL(const std::string& url) {
    if (const UrlOpener& opener = installed()) return opener(url);
    return openUrlWithDevice(url);
}

} // namespace sh
