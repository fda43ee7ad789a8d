#include "runtime/scene/assets_lookup.h"

#ifndef SH_ASSETS_DIR
#define SH_ASSETS_DIR "assets"
#endif

namespace sh {
namespace {

bool holdsScenes(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "scenes", ec);
}

} // namespace

std::vector<std::filesystem::path> assetsCandidates(const AssetsSearch& search) {
    std::vector<std::filesystem::path> out;
    if (!search.executable.empty()) {
        // bin/ beside share/ is the usual prefix; games/ beside share/games/ is Debian's for games.
        const std::filesystem::path prefix = search.executable.parent_path().parent_path();
        out.push_back(prefix / "share" / "shatterhouse");
        out.push_back(prefix / "share" / "games" / "shatterhouse");
    }
    if (!search.buildTree.empty()) out.push_back(search.buildTree);
    // Where a game started from the top of a checkout has always looked last.
    if (!search.checkout.empty()) out.push_back(search.checkout);
    return out;
}

std::optional<std::filesystem::path> findAssets(const AssetsSearch& search, std::string& why) {
    // A folder the player names is never second-guessed: a typo must not quietly play other data.
    if (!search.asked.empty()) {
        if (holdsScenes(search.asked)) return search.asked;
        why = "no scenes under " + search.asked.string() + " (given with --assets)";
        return std::nullopt;
    }
    const auto candidates = assetsCandidates(search);
    for (const auto& folder : candidates)
        if (holdsScenes(folder)) return folder;
    why = "no assets folder found; looked for scenes/ under";
    for (std::size_t i = 0; i < candidates.size(); ++i) why += (i ? ", " : " ") + candidates[i].string();
    why += "; pass --assets DIR";
    return std::nullopt;
}

AssetsSearch thisGamesAssetsSearch(const std::filesystem::path& asked) {
    AssetsSearch search;
    search.asked = asked;
    std::error_code ec;
    search.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) search.executable.clear();
    search.buildTree = SH_ASSETS_DIR;
    return search;
}

} // namespace sh
