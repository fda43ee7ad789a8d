#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider (left to
// right). fillRect and handleRect, when set, are moved to show the value. onValueChanged entries
// without a fixed argument get the new value as a float.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

#include <functional>
#include <vector>

namespace sh {

class Slider final : public Selectable, public IDragHandler {
public:
    using ReflectBase = Selectable;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<UiCall> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); a change notifies.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    void onPointerDown(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void awake() override;

    static void reflect(Reflection<Slider>& r);

private:
    float constrain(float v) const;
    void setFromPointer(Vector2 position);
    void updateVisuals();
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace sh
