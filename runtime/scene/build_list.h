#pragma once
// The scenes in build order, read from assets/scenes/build.json: {"scenes": ["Consent", ...]}.
#include <filesystem>
#include <string>
#include <vector>

namespace sh {

// The list in the file; on a missing or malformed file, an error line and the game's own
// three scenes, so the game still starts.
std::vector<std::string> readBuildList(const std::filesystem::path& file);

} // namespace sh
