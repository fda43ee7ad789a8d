#pragma once
// Marks a subtree as static scenery: its renderers are baked into one mesh per material when
// it wakes (model instances do this for their parts by themselves). A part that later moves,
// goes inactive or changes its mesh or materials is taken out and drawn on its own.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace sh {

class StaticBatchRoot final : public Behaviour {
public:
    static void reflect(Reflection<StaticBatchRoot>& r);
    void awake() override;
};

} // namespace sh
