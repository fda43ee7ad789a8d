#pragma once
// Textures as PNG files, for looking at generated pictures.
#include "platform/media/texture.h"

#include <filesystem>
#include <string>

namespace sh {

// False, with why naming the file, when it cannot be written.
bool writePng(const std::filesystem::path& file, const Texture& texture, std::string& why);

} // namespace sh
