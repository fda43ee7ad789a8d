#pragma once
// PNG files from RGBA8 pixels, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sh {

bool writePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& why);

} // namespace sh
