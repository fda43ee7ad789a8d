#pragma once
// The burst of a chunk prop: every chunk is shown, pushed back along its own forward axis and
// set spinning about its forward and right axes by random amounts.
#include "platform/engine.h"

#include <vector>

namespace sh {

void burstChunks(const std::vector<Ref<GameObject>>& chunks, float explosionForce, float chunksRotation);

// Switches off a broken prop's own renderer and collider, and stops its body from moving,
// so what is left of it is only its chunks and effects.
void retireWhole(GameObject& prop);

} // namespace sh
