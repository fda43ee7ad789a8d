/*
 * Passes prop events to the HUD tally and the level controller, skipping whichever is absent.
 */
#include "game/level/props/prop_reports.h"

#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace sh {

void registerProp(ItemId kind) {
    if (UIController* ui = UIController::instence.get()) ui->InitialiseItem(static_cast<int>(kind));
}

void tallyPropBroken(ItemId kind) {
    if (UIController* ui = UIController::instence.get()) ui->ItemDestroyed(static_cast<int>(kind));
}

void wavePropBroken() {
    if (LevelsController* levels = LevelsController::instence.get()) {
        // Lowered before the check, so the controller judges completion by the new number.
        --levels->wavesEnemy;
        levels->checkIsLevelComplete();
    }
}

} // namespace sh
