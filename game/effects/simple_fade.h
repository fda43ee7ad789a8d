#pragma once
// Fades its UI panel from alphaSizeFrom to alphaSizeTo each time the panel is enabled.
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"

namespace sh {

class SimpleFade final : public Behaviour {
public:
    Ref<RectTransform> Panel; // its own object's rectangle when not set
    float alphaSizeFrom = 0;
    float alphaSizeTo = 1;
    float time = 2;
    EaseType easeType = EaseType::NotUsed;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<SimpleFade>& r);

private:
    TweenHandle tween_;
};

} // namespace sh
