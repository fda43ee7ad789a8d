// The game's name in the store and this build's version. The identifier is a setting, so a
// test or a re-branded build can stand in for another app; the version is the build's own.
#include "platform/application.h"
#include "runtime/core/config.h"

namespace sh {

std::string Application::identifier() { return Config::getString("application.identifier", "com.shatterhouse.game"); }

std::string Application::version() { return SH_GAME_VERSION; }

} // namespace sh
