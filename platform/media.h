#pragma once
// Sound, and later pictures and animation: what the game plays and shows.
#include "platform/media/audio.h"
