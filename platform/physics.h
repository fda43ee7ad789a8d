#pragma once
// Rigid-body physics for game code: bodies and colliders as components, collision and
// trigger callbacks on behaviours, ray and shape queries, layers, and the character
// controller. No physics-library type appears here; runtime/physics/ implements it.
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"
