#pragma once
// The UI as a world module: the live canvases, each root canvas's element list kept between
// frames (what is drawn and hit, in draw order, walked again only when its tree changes),
// pointer events in the UI stage, the overlay quads for the renderer, and the
// script tap handler.
#include "platform/ui/rect.h"
#include "runtime/render/overlay.h"
#include "runtime/scene/world_module.h"
#include "runtime/ui/canvas_list.h"
#include "runtime/ui/pointer_dispatch.h"
#include "runtime/ui/ui_navigation.h"
#include "runtime/ui/ui_tree.h"

#include <memory>
#include <string>
#include <vector>

namespace sh {

class Canvas;
class World;

class UiSystem : public WorldModule {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // The screen the UI is laid out on: the input's, or what the renderer last asked for.
    Vector2 screenSize() const { return screen_; }

    // Elements front to back for the screen as it is now.
    const std::vector<UiElement>& elements();
    // The topmost raycast target's object at a point, or null.
    GameObject* raycast(Vector2 point);
    bool isPointerOver(int pointerId);
    // How many times a canvas's tree has been walked to list its elements: once per canvas
    // whose tree changed, none for a frame where nothing did.
    int rebuildCount() const { return rebuilds_; }
    const PointerEventData* pointerData(int pointerId) const { return pointers_.data(pointerId); }
    // A press and release at the centre of the object at `path` (a script's tap).
    bool tap(const std::string& path);
    UiNavigation& navigation() { return navigation_; }

    // The UI stage: the mouse and every finger.
    void processEvents();
    void collect(std::vector<OverlayQuad>& out, Vector2 screenSize);

private:
    void refreshScreen();
    void treeChanged(GameObject& object);
    void refreshRoots();
    World& world_;
    std::vector<Ref<Canvas>> canvases_; // in the order they went live
    std::vector<CanvasList> roots_;     // the root canvases among them, in the same order
    bool rootsStale_ = true;
    std::vector<CanvasList*> drawOrder_; // scratch: roots_ by sortingOrder
    std::vector<UiElement> elements_;
    Vector2 screen_{1280, 720};
    int rebuilds_ = 0;
    PointerDispatch pointers_;
    UiNavigation navigation_;
    std::shared_ptr<UiSystem*> self_; // collectors outliving this module find it gone
};

// The module if there is a world (created on first use), else null.
UiSystem* uiSystem();
// The screen the UI lays out on, with or without a world.
Vector2 uiScreenSize();

} // namespace sh
