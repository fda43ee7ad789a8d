#pragma once
// The canvases flattened into draw order: root canvases by sortingOrder (then the order they went
// live), each one's tree depth first, an object before its children and children in order, so
// later siblings and children draw on top (canvas_list.h keeps each canvas's part). Each element
// carries its screen rect, its clip, and what the canvas groups above it add up to.
#include "platform/engine/object.h"
#include "platform/ui/rect.h"

#include <vector>

namespace sh {

class Canvas;
class Graphic;
class GameObject;

struct UiElement {
    Graphic* graphic = nullptr;
    Rect rect;
    Rect clip; // meaningful when clipped
    bool clipped = false;
    float alpha = 1; // canvas groups' product
    bool blocksRaycasts = true;
    float scale = 1; // screen pixels per canvas unit
};

// The topmost element under `point` that takes raycasts, or null.
const UiElement* hitTest(const std::vector<UiElement>& elements, Vector2 point);

// True when the object is the root of a canvas (no canvas above it).
bool isRootCanvas(const GameObject& object);

} // namespace sh
