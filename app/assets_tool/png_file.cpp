/*
 * Unpacks a texture into pixels and size for the runtime's writePng and passes its result on.
 */
#include "app/assets_tool/png_file.h"

#include "runtime/render/png_file.h"

namespace sh {

bool writePng(const std::filesystem::path& file, const Texture& texture, std::string& why) {
    return writePng(file, texture.pixels(), texture.width(), texture.height(), why);
}

} // namespace sh
