#pragma once
// The scene engine the game is written against: objects and components, their lifecycle,
// time, delayed calls and timed sequences, scenes and templates, reflection, log and random.
#include "platform/engine/assets.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/level_files.h"
#include "platform/engine/resources.h"
#include "platform/engine/scenes.h"
#include "platform/engine/sequence.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/value.h"
#include "platform/math.h"
