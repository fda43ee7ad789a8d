#pragma once
// The level map's row of buttons, one per level file: the scene authors one button, switched
// off, and this copies it for every level found when the map is built. A level file added to
// the game's levels folder (or a folder given on the command line) so shows on the map without
// a change to the menu scene.
#include "platform/engine.h"
#include "platform/ui.h"

namespace sh {

class LevelMapButtons final : public Behaviour {
public:
    Ref<GameObject> buttonTemplate; // carries a LevelSelection; stays switched off
    float firstX = 20;              // the first button's left edge in the row
    float spacing = 214;            // from one button's left edge to the next
    float endPadding = 20;          // after the last button

    void awake() override;
    int buttonCount() const { return built_; }

    static void reflect(Reflection<LevelMapButtons>& r);

private:
    int built_ = 0;
};

} // namespace sh
