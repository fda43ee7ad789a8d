#pragma once
// Desktop play with a mouse: the view turns only while the cursor is held in the window. A
// click on the world (not on the UI) while the game runs takes the cursor; "Pause" (Escape, a
// controller's start button) frees it and runs `onEscape` (the pause dialog); and whenever game
// time stands still (a dialog is up) it is freed, so the dialog's buttons can be clicked.
#include "platform/engine.h"
#include "platform/ui/ui_call.h"

#include <vector>

namespace sh {

class CursorLock final : public Behaviour {
public:
    std::vector<UiCall> onEscape;

    static void reflect(Reflection<CursorLock>& r);
    void update() override;
    void onDisable() override;
};

} // namespace sh
