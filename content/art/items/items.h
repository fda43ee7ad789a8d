#pragma once
// The household items the player breaks, by family. Items stand on y = 0 centred on the Y
// axis (the ceiling bulb hangs from y = 0), sizes in metres.
#include "content/art/recipes.h"

namespace sh::art {

std::span<const ModelRecipe> tablewareItems();  // bottle, cup, plate, vase, smallVase
std::span<const ModelRecipe> electronicItems(); // television, monitor, laptop, deskLamp, ceilingBulb
std::span<const ModelRecipe> produceItems();    // melon, watermelon, plant
std::span<const ModelRecipe> containerItems();  // woodenTray, woodenBox, woodenBarrel, metalBarrel
std::span<const ModelRecipe> statueItems();     // rabbitStatue, girlStatue

} // namespace sh::art
