#pragma once
// What the game plays and shows: sound, pictures, models, animation and effects.
#include "platform/media/animation.h"
#include "platform/media/audio.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/model.h"
#include "platform/media/model_instance.h"
#include "platform/media/particles.h"
#include "platform/media/render.h"
#include "platform/media/texture.h"
