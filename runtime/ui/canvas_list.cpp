/*
 * Turns a canvas's object tree into UI elements in two passes. rebuild flattens the active objects
 * into arrays, each node recording where its groups and graphics end. appendElements then runs
 * through those arrays once, deriving each node's rectangle, clip and group state from its
 * parent's result, which works because parents come before children. The arrays hold raw pointers,
 * so once an object or component is gone the list must be rebuilt before it is laid out.
 */
#include "runtime/ui/canvas_list.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace sh {

namespace {

// An object counts as being within itself.
bool within(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

} // namespace

CanvasList::CanvasList(Canvas& canvas) : canvas_(&canvas) {}

Canvas* CanvasList::canvas() const { return canvas_.get(); }

bool CanvasList::touches(const GameObject& object) const {
    // A canvas already freed touches nothing; its list is dropped before the next use.
    const Canvas* canvas = canvas_.get();
    if (!canvas) return false;
    const GameObject* root = &canvas->gameObject();
    return within(&object, root) || within(root, &object);
}

void CanvasList::rebuild() {
    stale_ = false;
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    above_.clear();
    GameObject& root = canvas_->gameObject();
    // flatten starts at the root, so groups higher up are gathered here; they still fade and block
    // the canvas.
    for (const GameObject* p = root.parent(); p; p = p->parent())
        for (const auto* g : p->getComponents<CanvasGroup>()) above_.push_back(g);
    flatten(root, -1);
}

void CanvasList::flatten(GameObject& o, int parent) {
    // Skips the whole subtree, so switching an object on or off shows only after a rebuild.
    if (!o.activeInHierarchy()) return;
    Node node;
    node.object = &o;
    node.parent = parent;
    node.rt = parent < 0 ? nullptr : o.getComponent<RectTransform>(); // the root is the screen
    node.scroll = o.getComponent<ScrollRect>();
    node.parentScroll = o.parent() ? o.parent()->getComponent<ScrollRect>() : nullptr;
    for (const auto* g : o.getComponents<CanvasGroup>()) groups_.push_back(g);
    // Disabled graphics are left out here, not during layout, so this too needs a rebuild to
    // change.
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled()) graphics_.push_back(g);
    // Ends are running totals: if the root has one graphic and its first child two, their ends are
    // 1 and 3, and the child owns entries 1 and 2.
    node.groupsEnd = static_cast<int>(groups_.size());
    node.graphicsEnd = static_cast<int>(graphics_.size());
    const int self = static_cast<int>(nodes_.size());
    // Stored before the recursion, so children get a valid parent index and draw after this
    // object.
    nodes_.push_back(node);
    for (const auto& child : o.children()) flatten(*child, self);
}

// A scroll view's viewport clips its children: the ScrollRect's object when it names no
// viewport, or the viewport it names. Read each frame, so a viewport set later counts.
bool CanvasList::clipsChildren(const Node& n) const {
    if (n.scroll && n.scroll->enabled()) {
        const RectTransform* v = n.scroll->viewport.get();
        if (!v || &v->gameObject() == n.object) return true;
    }
    // Only the direct parent is asked, so a named viewport clips when it is the scroll view's
    // object or an immediate child of it.
    if (n.parentScroll && n.parentScroll->enabled())
        if (const RectTransform* v = n.parentScroll->viewport.get(); v && &v->gameObject() == n.object) return true;
    return false;
}

void CanvasList::appendElements(Vector2 screen, std::vector<UiElement>& out) {
    const Canvas* canvas = canvas_.get();
    if (!canvas) return;
    const float scale = canvas->scaleFor(screen);
    GroupState above;
    for (const CanvasGroup* g : above_) {
        above.alpha *= g->alpha;
        above.interactable = above.interactable && g->interactable;
        above.blocksRaycasts = above.blocksRaycasts && g->blocksRaycasts;
    }
    const Rect screenRect{0, 0, screen.x, screen.y};
    // Sized before the loop so that pointers to parent entries stay valid. Entries are reused
    // between frames, hence every field is set again below.
    placed_.resize(nodes_.size());
    // These cursors run on across nodes and never go back, since the recorded ends never decrease.
    int groupAt = 0, graphicAt = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        Placed& p = placed_[i];
        const Placed* up = n.parent < 0 ? nullptr : &placed_[n.parent];
        const Rect parentRect = up ? up->rect : screenRect;
        // What this object's graphics are clipped to: its parent's child clip.
        const bool clipped = up && up->clipped;
        const Rect clip = up ? up->clip : Rect{};
        p.rect = n.rt ? RectTransform::place(parentRect, scale, n.rt->anchorMin, n.rt->anchorMax, n.rt->pivot,
                                             n.rt->anchoredPosition, n.rt->sizeDelta)
                      : parentRect;
        p.group = up ? up->group : above;
        for (; groupAt < n.groupsEnd; ++groupAt) {
            const CanvasGroup* g = groups_[groupAt];
            p.group.alpha *= g->alpha;
            p.group.interactable = p.group.interactable && g->interactable;
            p.group.blocksRaycasts = p.group.blocksRaycasts && g->blocksRaycasts;
        }
        // Graphics take the clip handed down by the parent, so a viewport's own background is not
        // cut by the clip it sets for its children.
        for (; graphicAt < n.graphicsEnd; ++graphicAt)
            out.push_back({graphics_[graphicAt], p.rect, clip, clipped, p.group.alpha, p.group.blocksRaycasts, scale});
        p.clip = clip;
        p.clipped = clipped;
        if (clipsChildren(n)) {
            // Nested views narrow the clip: a span of 0..100 holding one of 50..200 leaves
            // 50..100.
            p.clip = clipped ? clip.intersect(p.rect) : p.rect;
            p.clipped = true;
        }
    }
}

} // namespace sh
