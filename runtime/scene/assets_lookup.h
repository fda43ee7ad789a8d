#pragma once
// Finding the assets folder at start-up: the one asked for, else the one installed beside the
// executable (<prefix>/bin/shatterhouse reads <prefix>/share/shatterhouse), else the source
// tree's for a game run straight from its build folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sh {

struct AssetsSearch {
    std::filesystem::path asked;      // --assets DIR; when set, the only folder tried
    std::filesystem::path executable; // the running game, symlinks resolved
    std::filesystem::path buildTree;  // the source tree's assets/, compiled in
    std::filesystem::path checkout = "assets"; // last: assets/ under the working folder
};

// The folders tried, in order, for a search without an asked folder.
std::vector<std::filesystem::path> assetsCandidates(const AssetsSearch& search);

// The first folder that holds scenes/, or nothing with `why` naming every folder tried.
std::optional<std::filesystem::path> findAssets(const AssetsSearch& search, std::string& why);

// What this process would search: /proc/self/exe and the compiled-in source tree.
AssetsSearch thisGamesAssetsSearch(const std::filesystem::path& asked);

} // namespace sh
