#pragma once
// Meshes, textures, sprites, sounds and the like are named generator recipes in scene data,
// "gen:bottle?height=0.32" or "synth:glass_break", built once by a registered provider and
// shared by every field that names the same recipe.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sh {

struct AssetRecipe {
    std::string text;                          // the whole recipe as written
    std::string scheme;                        // "gen"
    std::string name;                          // "bottle"
    std::map<std::string, std::string> params; // "height" -> "0.32"

    // Parses "scheme:name?key=value&key=value"; false (with why) on a malformed recipe.
    static bool parse(std::string_view text, AssetRecipe& out, std::string& why);
    float number(const std::string& key, float fallback) const;
};

// Builds the asset a recipe names; returns null and sets `why` when it cannot.
using AssetProvider = std::function<std::shared_ptr<void>(const AssetRecipe&, std::string& why)>;

struct Assets {
    // `kind` is the asset type's kind ("mesh", "clip", ...), `scheme` the recipe prefix.
    // A provider whose recipes always give the same asset names a `diskVersion` above 0: what
    // it builds may then be kept on disk between runs, and raising the number (whenever the
    // generators change what a recipe gives) throws the kept copies away. It may be called from
    // several threads at once, each building its own recipe.
    static void registerProvider(std::string_view kind, std::string_view scheme, AssetProvider provider,
                                 int diskVersion = 0);
    static bool hasProvider(std::string_view kind, std::string_view scheme);
    // Built or cached asset; null with `why` set when the recipe is malformed or unknown.
    static std::shared_ptr<void> loadRaw(std::string_view kind, std::string_view recipe, std::string& why);
    static void clearCache();

    template <class T>
    static std::shared_ptr<T> load(std::string_view recipe, std::string& why) {
        return std::static_pointer_cast<T>(loadRaw(T::assetKind, recipe, why));
    }
};

// A scene field holding an asset: the recipe it came from and the built asset.
// T names its kind with `static constexpr std::string_view assetKind`.
template <class T>
struct Asset {
    std::string recipe;
    std::shared_ptr<T> value;

    T* get() const { return value.get(); }
    T* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

} // namespace sh
