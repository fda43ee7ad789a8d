#pragma once
// The shipped Gameplay scene played headless from scripted input, as a player starts a level:
// past the greeting and the item list, the first gun drawn, and (for a desktop player) the
// click into the view that takes the cursor and fires nothing.
#include "game/level/ui_controller.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/progress_world.h"

namespace sh::testing {

class GameplayWorld : public ProgressWorld {
protected:
    // The scripted input once the level runs, or null when the scene did not come up.
    ScriptedInput* enterLevel() {
        if (!SceneManager::loadScene("Gameplay")) return nullptr;
        step();
        UIController* ui = UIController::instence.get();
        if (!ui) return nullptr;
        ui->OnCLickLevelStart();
        step();
        ui->ItemsDialogueClose(ui->ItemsList.get());
        stepSeconds(1); // the first gun's draw
        return world->module<InputSystem>().scripted();
    }
    void clickIntoView(ScriptedInput& mouse) {
        mouse.setMousePosition({640, 300});
        mouse.setMouseButton(0, true);
        step();
        mouse.setMouseButton(0, false);
        step();
    }
};

} // namespace sh::testing
