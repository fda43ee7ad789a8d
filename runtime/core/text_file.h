#pragma once
// Reads a whole data file (scenes, bindings, layers, scripts, settings) into memory.
#include <filesystem>
#include <string>

namespace sh {

// False with `why` = "no such file", "not a regular file" or "cannot read the file".
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& why);

} // namespace sh
