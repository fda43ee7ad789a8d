/*
 * Switches the children of the shared prompt's star row on or off by index, so a count of 2 shows
 * children 0 and 1.
 */
#include "game/level/prompt_stars.h"

#include "game/monetisation/check_touch.h"

namespace sh {

void showPromptStars(int count) {
    CheckTouch* prompt = CheckTouch::Instance.get();
    if (!prompt) return;
    Transform* row = prompt->gameObject().transform().find("Panel/Stars");
    if (!row) {
        Log::error("the tap-to-fill prompt has no Panel/Stars to show the level's stars");
        return;
    }
    for (int i = 0; i < row->childCount(); ++i) row->child(i)->gameObject().setActive(i < count);
}

} // namespace sh
