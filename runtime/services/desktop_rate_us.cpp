/*
 * Shares one rate-us popup through a static reference, and lets both of its answers end in hiding
 * the dialog.
 */
#include "runtime/services/desktop_rate_us.h"

#include "platform/engine/log.h"
#include "platform/engine/scenes.h"
#include "runtime/core/config.h"
#include "runtime/services/url_opener.h"

namespace sh {

namespace {
Ref<RateUsPopup> current;
} // namespace

RateUsPopup* RateUsPopup::Instance() {
    // The search serves callers that come before awake has set the reference; it can still leave
    // the result null.
    if (!current) current = findObjectOfType<RateUsPopup>();
    return current.get();
}

void DesktopRateUs::awake() { current = this; }

void DesktopRateUs::Rate() {
    const std::string url = Config::getString("rateUs.url");
    if (url.empty())
        Log::info("rate us: no review page set (rateUs.url)");
    else
        openUrlWithDevice(url);
    // Reached with or without a review page, so the dialog closes either way.
    Later();
}

void DesktopRateUs::Later() {
    if (dialog) dialog->setActive(false);
}

void DesktopRateUs::reflect(Reflection<DesktopRateUs>& r) {
    r.field("dialog", &DesktopRateUs::dialog)
        .method("Rate", &DesktopRateUs::Rate)
        .method("Later", &DesktopRateUs::Later);
}
SH_REFLECT(DesktopRateUs);

} // namespace sh
