/*
 * Puts a randomly picked description on the card as it opens, if there are any, and closes it by
 * switching its object off.
 */
#include "game/menus/described_panel.h"

#include "platform/engine/random.h"

namespace sh {

void DescribedPanel::onEnable() {
    if (!showRandomDescriptions || descritions.empty() || !descriptionText) return;
    descriptionText->text = descritions[Random::range(0, static_cast<int>(descritions.size()))];
}

void DescribedPanel::btnNo() { gameObject().setActive(false); }

} // namespace sh
