#pragma once
// Fades and locks a whole subtree: alpha multiplies into every graphic below (nested groups
// multiply), interactable false switches off every control below, blocksRaycasts false lets
// pointers pass through the subtree's graphics to whatever lies behind.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace sh {

class CanvasGroup final : public Component {
public:
    float alpha = 1; // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    static void reflect(Reflection<CanvasGroup>& r);
};

// What the groups above (and on) an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& object);

} // namespace sh
