/*
 * Folds the canvas groups on an object and its ancestors into one state: alphas multiply, so 0.5
 * inside 0.5 gives 0.25, and a single false turns interaction or raycast blocking off for
 * everything below it.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"

namespace sh {

void CanvasGroup::reflect(Reflection<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
SH_REFLECT(CanvasGroup);

GroupState groupStateOf(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto* g : o->getComponents<CanvasGroup>()) {
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    return s;
}

} // namespace sh
