#pragma once
// Meshes, textures, sprites, sounds and the like are named generator recipes in scene data,
// "gen:bottle?height=0.32" or "synth:glass_break", built once by a registered provider and
// shared by every field that names the same recipe.
#include <atomic>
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

// An asset being made on the background worker, for what must never hold up a frame (a music
// track of tens of seconds). Poll it once a frame; once done it holds the asset, or why there
// is none.
class BackgroundAsset {
public:
    struct State {
        std::atomic<bool> done{false};
        std::shared_ptr<void> asset; // written before `done`, read after it
        std::string why;
    };

    BackgroundAsset() = default;
    explicit BackgroundAsset(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // A load was asked for.
    explicit operator bool() const { return state_ != nullptr; }
    bool isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }
    template <class T>
    std::shared_ptr<T> get() const {
        return isDone() ? std::static_pointer_cast<T>(state_->asset) : nullptr;
    }
    std::string why() const { return isDone() ? state_->why : std::string(); }

private:
    std::shared_ptr<State> state_;
};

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
    // The asset if it is built already, else null; never builds.
    static std::shared_ptr<void> findBuilt(std::string_view kind, std::string_view recipe);

    // Starts the build of `recipe` on the background worker and returns at once (done at once
    // when it is built already). One recipe is built at a time, in the order asked, beside
    // whatever the frames do; the result joins the shared registry like any other.
    static BackgroundAsset loadInBackground(std::string_view kind, std::string_view recipe);
    // True once the game is on its way out: a provider with a long build may give up then
    // (returning null) rather than hold up the exit.
    static bool stopping();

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
