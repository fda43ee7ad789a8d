#pragma once
// Writes every synthesised sound as <dir>/<name>.wav.
#include <filesystem>

namespace sh {

// 0 when every file was written; 1, with an error line for each failure, otherwise.
int exportSounds(const std::filesystem::path& dir);

} // namespace sh
