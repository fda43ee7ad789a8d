#pragma once
// What the desktop publisher bridge puts on screen: a small banner of house adverts at the
// bottom centre (where the game's HUD leaves room), an opaque full-screen interstitial after its
// delay, at most once per interval and closable after a moment, and the ad flow of a kind with
// its countdown and skip control. Everything counts real time, so it runs while the game is
// frozen. Without a window nobody can close anything, so each screen goes by itself after its
// display time.
#include "platform/engine/object.h"
#include "runtime/scene/world_module.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sh {

class GameObject;
class Text;
class World;

struct PublisherTiming {
    float bannerSeconds = 8;       // on screen when nobody can close it
    float interstitialSeconds = 5; // the same for the interstitial
    float adFlowSeconds = 4;       // how long an ad flow plays
    float skipAfterSeconds = 2;    // when the skip or close control of a full-screen advert appears
    // The least time between two interstitials: the game asks at every pause, task list and
    // prompt, and a network serves only as often as its frequency cap allows.
    float interstitialIntervalSeconds = 60;
};

class PublisherScreens : public WorldModule {
public:
    explicit PublisherScreens(World& world);

    PublisherTiming timing;
    std::vector<std::string> houseAdverts; // texts the banner and interstitial take turns with
    bool autoClose = false;                // set from the window at construction

    void showBanner();
    void requestInterstitial(float delaySeconds);
    // Plays the flow; `finished` runs (on the main thread) when it ends or is skipped. A flow
    // already queued for the same kind is not played twice.
    void playAdFlow(int kind, std::function<void()> finished);

    bool bannerShown() const;
    bool interstitialShown() const;
    bool adFlowShown() const;
    bool skipShown() const;
    // An interstitial or ad flow is up, or went in this frame (so the key or click that closed
    // it is not also taken by the game).
    bool fullScreenUp() const;
    // The close and skip controls, as the buttons press them.
    void closeBanner();
    void closeInterstitial();
    void skipAdFlow();

private:
    struct Flow {
        int kind;
        std::function<void()> finished;
    };
    void tick(float dt);
    void build();
    std::string nextAdvert();
    void endFlow();

    Ref<GameObject> root_;
    Ref<GameObject> banner_, interstitial_, flow_, skip_, interstitialClose_;
    Ref<Text> bannerText_, interstitialText_, flowText_;
    float bannerLeft_ = 0, interstitialLeft_ = 0, interstitialDue_ = -1, flowElapsed_ = 0;
    float interstitialShownFor_ = 0;
    long closedAtFrame_ = -1;
    float sinceInterstitial_ = -1; // real seconds since the last one showed; -1: none yet
    std::deque<Flow> flows_;
    std::size_t advert_ = 0;
};

} // namespace sh
