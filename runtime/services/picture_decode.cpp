// Downloaded pictures: PNG and JPEG only, decoded to RGBA8 with stb_image. The decoder is
// compiled here with internal linkage so it never clashes with another copy in the program.
#include "runtime/services/web_service.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace sh {

std::shared_ptr<Texture> decodePicture(const std::string& bytes, const std::string& name, std::string& why) {
    // Larger pictures than this are no thumbnail; refuse them before decoding allocates.
    constexpr int maxEdge = 4096;
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    if (bytes.empty() || !stbi_info_from_memory(data, size, &w, &h, &channels)) {
        why = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxEdge || h > maxEdge) {
        why = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        why = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(name, w, h);
    std::memcpy(texture->pixels().data(), pixels, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

} // namespace sh
