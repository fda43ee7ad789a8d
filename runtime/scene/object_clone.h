#pragma once
// Copies of live objects, for instantiate(): the same tree, names, tags, layers, active
// flags, local transforms and components with every reflected field, built dormant.
#include "platform/engine/game_object.h"

#include <memory>

namespace sh {

// References that point inside the original tree point at the copies; others are kept.
// Components whose type never registered cannot be copied: each gets an error line and is
// left out, and references to it inside the copy become null.
std::unique_ptr<GameObject> cloneDormant(const GameObject& original);

} // namespace sh
