// The mobile ads SDK's events: nothing subscribes them yet, and each only leaves its line in
// the log for whoever wires an SDK advert to the manager.
#include "game/monetisation/adds_manager.h"
#include "platform/number_text.h"

#include <string>

namespace sh {

namespace {

// The four failure handlers build their line here, so the wording stays the same for every advert
// kind. With the event text "HandleInterstitialFailedToLoad" and the message "no fill" the result
// is "HandleInterstitialFailedToLoad event received with message: no fill".
std::string failed(const char* event, const AdFailedToLoadEventArgs& args) {
    // The first operand has to become a std::string, because two plain C strings cannot be joined
    // with +.
    return std::string(event) + " event received with message: " + args.message;
}

// The shortest text that reads back as the same double: 250, 2.5.
std::string shortest(double value) {
    return shortestText(value);
}

} // namespace

void AddsManager::HandleAdLoaded(AdObject&, const AdEventArgs&) { Log::info("HandleAdLoaded event received"); }
// The logged text is "HandleFailedToReceiveAd", not this method's name, so search the log for
// that.
void AddsManager::HandleAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    Log::info(failed("HandleFailedToReceiveAd", args));
}
void AddsManager::HandleAdOpened(AdObject&, const AdEventArgs&) { Log::info("HandleAdOpened event received"); }
void AddsManager::HandleAdClosed(AdObject&, const AdEventArgs&) { Log::info("HandleAdClosed event received"); }
void AddsManager::HandleAdLeftApplication(AdObject&, const AdEventArgs&) {
    Log::info("HandleAdLeftApplication event received");
}

void AddsManager::HandleInterstitialLoaded(AdObject&, const AdEventArgs&) {
    Log::info("HandleInterstitialLoaded event received");
}
// Here the logged text matches the method name, unlike the failure lines of the plain and native
// express adverts.
void AddsManager::HandleInterstitialFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    Log::info(failed("HandleInterstitialFailedToLoad", args));
}
void AddsManager::HandleInterstitialOpened(AdObject&, const AdEventArgs&) {
    Log::info("HandleInterstitialOpened event received");
}
void AddsManager::HandleInterstitialClosed(AdObject&, const AdEventArgs&) {
    Log::info("HandleInterstitialClosed event received");
}
void AddsManager::HandleInterstitialLeftApplication(AdObject&, const AdEventArgs&) {
    Log::info("HandleInterstitialLeftApplication event received");
}

// The four non-failure native express lines carry a doubled "AdAd" in their text, which a log
// search has to match exactly.
void AddsManager::HandleNativeExpressAdLoaded(AdObject&, const AdEventArgs&) {
    Log::info("HandleNativeExpressAdAdLoaded event received");
}
// The text again differs from the method name: the log says
// "HandleNativeExpressAdFailedToReceiveAd".
void AddsManager::HandleNativeExpresseAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    Log::info(failed("HandleNativeExpressAdFailedToReceiveAd", args));
}
void AddsManager::HandleNativeExpressAdOpened(AdObject&, const AdEventArgs&) {
    Log::info("HandleNativeExpressAdAdOpened event received");
}
void AddsManager::HandleNativeExpressAdClosed(AdObject&, const AdEventArgs&) {
    Log::info("HandleNativeExpressAdAdClosed event received");
}
void AddsManager::HandleNativeExpressAdLeftApplication(AdObject&, const AdEventArgs&) {
    Log::info("HandleNativeExpressAdAdLeftApplication event received");
}

void AddsManager::HandleRewardBasedVideoLoaded(AdObject&, const AdEventArgs&) {
    Log::info("HandleRewardBasedVideoLoaded event received");
}
void AddsManager::HandleRewardBasedVideoFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    Log::info(failed("HandleRewardBasedVideoFailedToLoad", args));
}
void AddsManager::HandleRewardBasedVideoOpened(AdObject&, const AdEventArgs&) {
    Log::info("HandleRewardBasedVideoOpened event received");
}
void AddsManager::HandleRewardBasedVideoStarted(AdObject&, const AdEventArgs&) {
    Log::info("HandleRewardBasedVideoStarted event received");
}
// This line does not tell whether a reward was earned; the amount and type appear only in the line
// of HandleRewardBasedVideoRewarded.
void AddsManager::HandleRewardBasedVideoClosed(AdObject&, const AdEventArgs&) {
    Log::info("HandleRewardBasedVideoClosed event received");
}
// Only reports the reward and credits no cash. An amount of 250 with the type "coins" ends the
// line with "for 250 coins"; std::to_string would have written 250.000000.
void AddsManager::HandleRewardBasedVideoRewarded(AdObject&, const Reward& args) {
    Log::info("HandleRewardBasedVideoRewarded event received for " + shortest(args.amount) + " " + args.type);
}
void AddsManager::HandleRewardBasedVideoLeftApplication(AdObject&, const AdEventArgs&) {
    Log::info("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace sh
