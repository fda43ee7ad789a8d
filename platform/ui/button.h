#pragma once
// Clicked by a press and release on it. Calls its scene-authored onClick entries, then the
// listeners code added.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

#include <functional>
#include <vector>

namespace sh {

class Button final : public Selectable, public IPointerClickHandler {
public:
    using ReflectBase = Selectable;

    std::vector<UiCall> onClick;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs the click as if the player had made it (when interactable).
    void click();

    void onPointerClick(PointerEventData& event) override;
    void awake() override;

    static void reflect(Reflection<Button>& r);

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace sh
