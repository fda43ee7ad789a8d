#include "runtime/ui/ui_tree.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

#include <algorithm>

namespace sh {

namespace {

// A scroll view's viewport clips its children: the ScrollRect's object when it names no
// viewport, or the viewport it names.
bool clipsChildren(const GameObject& o) {
    if (auto* s = o.getComponent<ScrollRect>(); s && s->enabled()) {
        RectTransform* v = s->viewport.get();
        if (!v || &v->gameObject() == &o) return true;
    }
    if (GameObject* p = o.parent())
        if (auto* s = p->getComponent<ScrollRect>();
            s && s->enabled() && s->viewport && &s->viewport->gameObject() == &o)
            return true;
    return false;
}

struct Walk {
    std::vector<UiElement>& out;
    float scale;

    void visit(GameObject& o, const Rect& parentRect, bool clipped, const Rect& clip, GroupState group) {
        if (!o.activeInHierarchy()) return;
        Rect rect = parentRect;
        if (auto* rt = o.getComponent<RectTransform>(); rt && !isRootCanvas(o))
            rect = RectTransform::place(parentRect, scale, rt->anchorMin, rt->anchorMax, rt->pivot,
                                        rt->anchoredPosition, rt->sizeDelta);
        for (const auto* g : o.getComponents<CanvasGroup>()) {
            group.alpha *= g->alpha;
            group.interactable = group.interactable && g->interactable;
            group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
        }
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) out.push_back({g, rect, clip, clipped, group.alpha, group.blocksRaycasts, scale});
        Rect childClip = clip;
        bool childClipped = clipped;
        if (clipsChildren(o)) {
            childClip = clipped ? clip.intersect(rect) : rect;
            childClipped = true;
        }
        for (const auto& child : o.children()) visit(*child, rect, childClipped, childClip, group);
    }
};

} // namespace

bool isRootCanvas(const GameObject& object) {
    if (!object.getComponent<Canvas>()) return false;
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

void buildElements(const std::vector<Canvas*>& canvases, Vector2 screenSize, std::vector<UiElement>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
        if (c && c->isActiveAndEnabled() && isRootCanvas(c->gameObject())) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        GroupState above;
        if (GameObject* p = c->gameObject().parent()) above = groupStateOf(*p);
        Walk walk{out, c->scaleFor(screenSize)};
        walk.visit(c->gameObject(), {0, 0, screenSize.x, screenSize.y}, false, {}, above);
    }
}

const UiElement* hitTest(const std::vector<UiElement>& elements, Vector2 point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!it->rect.contains(point)) continue;
        if (it->clipped && !it->clip.contains(point)) continue;
        return &*it;
    }
    return nullptr;
}

} // namespace sh
