#pragma once
// A headless world with scripted input and helpers to put UI together in code: a canvas at
// scale 1 on the 1280 x 720 screen, and boxes placed by their screen rectangle.
#include "platform/ui.h"
#include "tests/input/input_world.h"

namespace sh::testing {

class UiWorld : public InputWorld {
protected:
    GameObject* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = GameObject::create(name);
        o->addComponent<RectTransform>();
        o->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // An element covering x, y, w, h in screen pixels (y down) of a full-screen parent.
    GameObject* box(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = GameObject::create(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->anchoredPosition = {r.x, -r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    GameObject* imageBox(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = box(name, parent, r);
        o->addComponent<Image>();
        return o;
    }
    Button* button(const std::string& name, GameObject* parent, Rect r) {
        return imageBox(name, parent, r)->addComponent<Button>();
    }

    // One frame each: down, up.
    void mouseClick(Vector2 at) {
        scripted->setMousePosition(at);
        scripted->setMouseButton(0, true);
        step();
        scripted->setMouseButton(0, false);
        step();
    }
    void fingerTap(int finger, Vector2 at) {
        scripted->touch(finger, TouchPhase::Began, at);
        step();
        scripted->touch(finger, TouchPhase::Ended, at);
        step();
    }
    std::string hitName(Vector2 at) {
        GameObject* o = EventSystem::raycast(at);
        return o ? o->name() : "";
    }
};

} // namespace sh::testing
