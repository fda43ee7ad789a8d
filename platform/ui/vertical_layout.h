#pragma once
// Stacks the active children of its element top to bottom, each as tall as its own height and
// as wide as the element less the padding. Rows added at run time (a list filled from a
// template) line up without the scene placing each one.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace sh {

class VerticalLayout final : public Behaviour {
public:
    float spacing = 0;    // canvas units between two children
    float paddingTop = 0; // canvas units
    float paddingLeft = 0;
    float paddingRight = 0;
    // Also sets the element's own height to fit its children (a scroll view's content).
    bool fitHeight = false;

    void lateUpdate() override { arrange(); }
    void arrange();

    static void reflect(Reflection<VerticalLayout>& r);
};

} // namespace sh
