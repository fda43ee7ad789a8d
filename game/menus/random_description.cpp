/*
 * Writes one random line into a label, which keeps its text when the option is off or there are no
 * lines.
 */
#include "game/menus/random_description.h"

#include "platform/engine/random.h"

namespace sh {

void showRandomDescription(const std::vector<std::string>& descritions, bool showRandomDescriptions,
                           Text* descriptionText) {
    if (!showRandomDescriptions || descritions.empty() || !descriptionText) return;
    descriptionText->text = descritions[Random::range(0, static_cast<int>(descritions.size()))];
}

} // namespace sh
