#pragma once
// Builds many independent recipes at once on a few worker threads, into the shared registry,
// so a scene's art and sounds are made side by side instead of one after another. Each recipe
// is a pure function of its text, so the assets are the same whichever thread makes which.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct AssetRequest {
    std::string_view kind;
    std::string recipe;
    bool operator==(const AssetRequest&) const = default;
};

// The number of threads a batch uses at most (1: everything on the calling thread).
int assetWorkers();
void setAssetWorkers(int workers); // 0: as many as the machine suggests, up to 8

struct BuiltAsset {
    std::shared_ptr<void> asset;
    std::string why; // when there is no asset
};

// One result per request, in the requests' order; a recipe asked for twice is built once.
std::vector<BuiltAsset> buildAssets(const std::vector<AssetRequest>& requests);

} // namespace sh
