#pragma once
// Scales its panel to finalSize each time it is enabled: once, or there and back endlessly
// with isLoop.
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"

namespace sh {

class SimpleScale final : public Behaviour {
public:
    Ref<RectTransform> Panel; // its own object's rectangle when not set
    Vector3 finalSize{1, 1, 1};
    float time = 0;
    EaseType easeType = EaseType::NotUsed;
    bool isLoop = false;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<SimpleScale>& r);

private:
    TweenHandle tween_;
};

} // namespace sh
