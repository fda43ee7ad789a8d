/*
 * Forwards each panel button to a live manager looked up at the moment of the press, so nothing is
 * cached here and a press without a manager does no harm. The methods are registered by name in
 * reflect.
 */
#include "game/monetisation/ads_test.h"

#include "game/monetisation/adds_manager.h"
#include "game/monetisation/in_app_manager.h"

namespace sh {

// Of the four buttons, only this one logs a line when its manager is absent.
void AdsTest::admobInterStitial() {
    if (AddsManager* ads = AddsManager::Instance())
        ads->ShowAddmobInterstitial();
    else
        Log::info("AddsManager instance not found");
}

void AdsTest::reelcastVideoSkipable() {
    if (AddsManager* ads = AddsManager::Instance()) ads->ShowReelcastVideoSkipable();
}

void AdsTest::reelcastVideoRewarded() {
    if (AddsManager* ads = AddsManager::Instance()) ads->ShowRewardedAd("cash", 250);
}

void AdsTest::inAppCall() {
    if (InAppManager* store = InAppManager::Instance()) store->PurchaseCall("cp1");
}

void AdsTest::reflect(Reflection<AdsTest>& r) {
    r.method("admobInterStitial", &AdsTest::admobInterStitial)
        .method("reelcastVideoSkipable", &AdsTest::reelcastVideoSkipable)
        .method("reelcastVideoRewarded", &AdsTest::reelcastVideoRewarded)
        .method("inAppCall", &AdsTest::inAppCall);
}
SH_REFLECT(AdsTest);

} // namespace sh
