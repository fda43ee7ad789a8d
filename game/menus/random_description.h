#pragma once
// The confirmation panels' line of text: each time a panel opens it may show another of its
// descriptions, picked at random.
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

void showRandomDescription(const std::vector<std::string>& descritions, bool showRandomDescriptions,
                           Text* descriptionText);

} // namespace sh
