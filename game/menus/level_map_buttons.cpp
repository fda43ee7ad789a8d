/*
 * Builds the row once, on awake: it checks the template, makes and numbers a copy for each level
 * file, then sizes the row to hold them.
 */
#include "game/menus/level_map_buttons.h"

#include "game/menus/level_selection.h"

#include <string>

namespace sh {

void LevelMapButtons::reflect(Reflection<LevelMapButtons>& r) {
    r.field("buttonTemplate", &LevelMapButtons::buttonTemplate)
        .field("firstX", &LevelMapButtons::firstX)
        .field("spacing", &LevelMapButtons::spacing)
        .field("endPadding", &LevelMapButtons::endPadding);
}
SH_REFLECT(LevelMapButtons);

void LevelMapButtons::awake() {
    if (!buttonTemplate || !buttonTemplate->getComponent<LevelSelection>()) {
        Log::error("LevelMapButtons: the button to copy has no LevelSelection");
        return;
    }
    // Switched off before copying, so a copy is enabled only after it has its number;
    // LevelSelection reads levelNo as soon as it is enabled.
    buttonTemplate->setActive(false);
    const int count = static_cast<int>(LevelFiles::list().size());
    for (int n = 0; n < count; ++n) {
        GameObject* button = instantiate(*buttonTemplate, &gameObject());
        if (!button) continue;
        button->setName("Level" + std::to_string(n));
        button->getComponent<LevelSelection>()->levelNo = n;
        // With the default spacing, button 2 sits at 20 + 214 * 2 = 448. A copy that failed leaves
        // its place empty, as positions follow n.
        if (auto* box = button->getComponent<RectTransform>())
            box->anchoredPosition.x = firstX + spacing * static_cast<float>(n);
        button->setActive(true);
        ++built_;
    }
    if (auto* row = getComponent<RectTransform>())
        row->sizeDelta.x = firstX + spacing * static_cast<float>(count) + endPadding;
}

} // namespace sh
