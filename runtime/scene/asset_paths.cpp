/*
 * Holds the process's one assets path: the compiled-in folder if it exists on first use, else
 * "assets" under the working directory, until setAssetsRoot replaces it.
 */
#include "runtime/scene/asset_paths.h"

#ifndef SH_ASSETS_DIR
#define SH_ASSETS_DIR "assets"
#endif

namespace sh {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path r = [] {
        std::filesystem::path built(SH_ASSETS_DIR);
        std::error_code ec;
        return std::filesystem::is_directory(built, ec) ? built : std::filesystem::path("assets");
    }();
    return r;
}
} // namespace

const std::filesystem::path& assetsRoot() { return root(); }
void setAssetsRoot(std::filesystem::path r) { root() = std::move(r); }

} // namespace sh
