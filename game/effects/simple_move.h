#pragma once
// Moves its panel to finalPosition each time it is enabled, after standing still as long as
// the move takes; disabling puts it straight back where it was created. A UI panel moves by
// its anchored position, any other object by its world position.
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"

namespace sh {

class SimpleMove final : public Behaviour {
public:
    Ref<RectTransform> Panel; // its own object's rectangle when not set
    Vector3 finalPosition{0};
    float time = 0;
    EaseType easeType = EaseType::NotUsed;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<SimpleMove>& r);

private:
    GameObject& target() const;
    Vector3 startPosition_{0};
    TweenHandle tween_;
};

} // namespace sh
