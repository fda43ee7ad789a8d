#pragma once
// One root canvas's tree kept flat between frames: its objects depth first as the draw walk
// visits them (an object before its children, children in order), with the components that
// place, group, clip and draw them. The world tells the UI when the tree changes and the list
// is walked again then; an unchanged frame only lays the kept list out, reading rectangles,
// group alphas and scroll views as they stand, so moving or fading something needs no walk.
#include "platform/engine/object.h"
#include "platform/ui/canvas_group.h"
#include "runtime/ui/ui_tree.h"

#include <vector>

namespace sh {

class Canvas;
class RectTransform;
class ScrollRect;

class CanvasList {
public:
    explicit CanvasList(Canvas& canvas);

    Canvas* canvas() const;
    // True when `object` is in this canvas's tree or above its root: a change there may
    // change what the canvas shows.
    bool touches(const GameObject& object) const;
    void markStale() { stale_ = true; }
    bool stale() const { return stale_; }
    // Walks the tree again; the canvas must be alive.
    void rebuild();
    // The canvas's elements in draw order for a screen of this size.
    void appendElements(Vector2 screenSize, std::vector<UiElement>& out);

private:
    struct Node {
        GameObject* object = nullptr;
        int parent = -1;                  // index of the parent's node; -1 for the canvas root
        const RectTransform* rt = nullptr; // null: the parent's rectangle
        const ScrollRect* scroll = nullptr;       // the object's own, if any
        const ScrollRect* parentScroll = nullptr; // its parent's, if any
        int groupsEnd = 0;   // its canvas groups end here in groups_ (they start at the previous node's end)
        int graphicsEnd = 0; // likewise in graphics_
    };
    struct Placed {
        Rect rect;
        Rect clip; // what its children are clipped to
        bool clipped = false;
        GroupState group;
    };
    void flatten(GameObject& object, int parent);
    bool clipsChildren(const Node& node) const;

    Ref<Canvas> canvas_;
    bool stale_ = true;
    std::vector<const CanvasGroup*> above_; // the groups on the objects above the root
    std::vector<Node> nodes_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<Graphic*> graphics_;
    std::vector<Placed> placed_; // scratch, one per node
};

} // namespace sh
