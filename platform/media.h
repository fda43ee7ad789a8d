#pragma once
// What the game plays and shows: sound, meshes, textures, materials and models.
#include "platform/media/audio.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/model.h"
#include "platform/media/texture.h"
