#pragma once
// Where the game's data folder (scenes, resources, settings defaults) is found.
#include <filesystem>

namespace sh {

// The assets/ folder: set at start-up (see assets_lookup.h), else the source tree's, else "./assets".
const std::filesystem::path& assetsRoot();
void setAssetsRoot(std::filesystem::path root);

} // namespace sh
