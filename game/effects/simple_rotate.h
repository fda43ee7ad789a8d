#pragma once
// Turns its object by `angle` degrees about its up axis and back, endlessly, from the moment
// it is enabled.
#include "platform/engine.h"
#include "platform/tween.h"

namespace sh {

class SimpleRotate final : public Behaviour {
public:
    Ref<GameObject> Panel; // its own object when not set
    float time = 2;
    float angle = 360;
    EaseType easeType = EaseType::EaseOutElastic;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<SimpleRotate>& r);

private:
    TweenHandle tween_;
};

} // namespace sh
