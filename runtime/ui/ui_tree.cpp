/*
 * Answers two questions about the UI: whether an object's canvas is the outermost one, and which
 * element a point lands on in a list already in draw order.
 */
#include "runtime/ui/ui_tree.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace sh {

bool isRootCanvas(const GameObject& object) {
    if (!object.getComponent<Canvas>()) return false;
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

const UiElement* hitTest(const std::vector<UiElement>& elements, Vector2 point) {
    // Backwards, from last drawn to first, so the first match is the topmost.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!it->rect.contains(point)) continue;
        if (it->clipped && !it->clip.contains(point)) continue;
        return &*it;
    }
    return nullptr;
}

} // namespace sh
