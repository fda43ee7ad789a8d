// The player assembly over the game and the runtime: the kit needs nothing of the generated
// content or the app.
#include "kit/autoplay/auto_player.h"
#include "platform/engine/reflection.h"

int main() { return sh::TypeRegistry::get<sh::AutoPlayer>() ? 0 : 1; }
