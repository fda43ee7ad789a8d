#pragma once
// A developer panel whose buttons exercise the advertising manager and the purchase manager.
#include "platform/engine.h"

namespace sh {

class AdsTest final : public Behaviour {
public:
    void admobInterStitial();
    void reelcastVideoSkipable();
    void reelcastVideoRewarded();
    void inAppCall();

    static void reflect(Reflection<AdsTest>& r);
};

} // namespace sh
