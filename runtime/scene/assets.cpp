// Asset recipes and the shared registry of providers and built assets.
#include "platform/engine/assets.h"

#include "platform/number_text.h"
#include "runtime/scene/asset_disk_cache.h"

#include <cmath>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace sh {
namespace {

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Names and parameters are free text but for the characters that structure a recipe.
bool isPlainChar(char c) { return static_cast<unsigned char>(c) > ' ' && c != '?' && c != '&' && c != '=' && c != ':'; }

// Empty text passes, so parse checks for an empty name or key itself, while an empty value as in
// "size=" is allowed.
bool allPlain(std::string_view s) {
    for (char c : s)
        if (!isPlainChar(c)) return false;
    return true;
}

// A recipe that parses holds no character at or below a space, so the newline cannot occur in its
// text and marks where the kind ends.
std::string key(std::string_view kind, std::string_view text) {
    std::string k(kind);
    k += '\n';
    k += text;
    return k;
}

struct Provider {
    AssetProvider build;
    // Handed to the disk cache on both read and write, so a file kept under another version is
    // passed over and the asset built again.
    int diskVersion = 0;
};

// What one build gave: the asset, or why there is none.
struct Outcome {
    std::shared_ptr<void> asset;
    std::string why;
};

// A recipe some thread is building now. Others asking for it wait for that build rather than
// making a second copy: a material and the picture it is made from, asked for at once, must
// still share one picture.
struct InFlight {
    // Compared with the calling thread in loadRaw to tell a recipe that needs itself from one that
    // another thread is building.
    std::thread::id builder;
    std::shared_future<Outcome> outcome;
};

// The mutex guards all three maps. It is held for lookups and updates but not while a provider
// runs, since providers may call back into loadRaw.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, Provider> providers;          // kind + '\n' + scheme
    std::unordered_map<std::string, std::shared_ptr<void>> built; // kind + '\n' + recipe text
    std::unordered_map<std::string, InFlight> building;           // the same keys
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

// Cuts the text at the first ":", then the first "?", then each "&". For "tex:wall?size=4&seed=7"
// that gives scheme "tex", name "wall" and the parameters size=4 and seed=7. The first broken rule
// fills `why` and returns false.
bool AssetRecipe::parse(std::string_view text, AssetRecipe& out, std::string& why) {
    auto bad = [&](const std::string& what) {
        why = "malformed recipe \"" + std::string(text) + "\": " + what;
        return false;
    };
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return bad("expected \"scheme:name?key=value&...\"");
    std::string_view scheme = text.substr(0, colon);
    if (scheme.empty()) return bad("no scheme before \":\"");
    for (char c : scheme)
        if (!isSchemeChar(c)) return bad("the scheme may hold letters, digits, \"_\", \"-\" and \".\" only");

    std::string_view rest = text.substr(colon + 1);
    std::size_t question = rest.find('?');
    std::string_view name = rest.substr(0, question);
    if (name.empty()) return bad("no name after \"" + std::string(scheme) + ":\"");
    if (!allPlain(name)) return bad("the name may not hold spaces or any of : ? & =");

    AssetRecipe r;
    r.text = std::string(text);
    r.scheme = std::string(scheme);
    r.name = std::string(name);
    if (question != std::string_view::npos) {
        std::string_view params = rest.substr(question + 1);
        if (params.empty()) return bad("nothing after \"?\"");
        while (true) {
            std::size_t amp = params.find('&');
            std::string_view pair = params.substr(0, amp);
            std::size_t eq = pair.find('=');
            // An empty pair lands here too, so a trailing "&" or a doubled "&&" is refused, as is
            // "=4" with its missing key.
            if (eq == std::string_view::npos || eq == 0)
                return bad("expected key=value, found \"" + std::string(pair) + "\"");
            std::string_view k = pair.substr(0, eq), v = pair.substr(eq + 1);
            if (!allPlain(k) || !allPlain(v))
                return bad(
                    std::string("\"").append(pair).append("\" may not hold spaces, a second \"=\" or any of : ? &"));
            if (!r.params.emplace(std::string(k), std::string(v)).second)
                return bad("parameter \"" + std::string(k) + "\" is given twice");
            if (amp == std::string_view::npos) break;
            params.remove_prefix(amp + 1);
        }
    }
    // The result is built in a local and moved out only now, so a failed parse leaves the caller's
    // recipe as it was.
    out = std::move(r);
    return true;
}

// Gives the fallback for a missing parameter, for text that is not a number and for infinities or
// NaN, without telling the caller which it was.
float AssetRecipe::number(const std::string& k, float fallback) const {
    auto it = params.find(k);
    if (it == params.end()) return fallback;
    const std::string& s = it->second;
    float value = 0;
    // A leading plus is stepped over, so "+2.5" reaches parseNumber as "2.5".
    const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
    if (!parseNumber(std::string_view(begin, s.data() + s.size() - begin), value) || !std::isfinite(value))
        return fallback;
    return value;
}

void Assets::registerProvider(std::string_view kind, std::string_view scheme, AssetProvider provider, int diskVersion) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.providers[key(kind, scheme)] = Provider{std::move(provider), diskVersion};
    // Assets the previous provider built for this scheme would otherwise outlive it.
    std::string prefix = key(kind, std::string(scheme) + ":");
    // The prefix ends in the colon, so replacing "tex" leaves the assets of "tex2:" alone. Only
    // the registry's references go; an asset still held elsewhere lives on.
    std::erase_if(r.built, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

bool Assets::hasProvider(std::string_view kind, std::string_view scheme) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.providers.count(key(kind, scheme)) > 0;
}

// Looks in the built assets, then joins a build already running, then tries the disk, and runs the
// provider last. `why` is set only when the result is null.
std::shared_ptr<void> Assets::loadRaw(std::string_view kind, std::string_view recipeText, std::string& why) {
    Registry& r = registry();
    const std::string cacheKey = key(kind, recipeText);
    {
        std::lock_guard lock(r.mutex);
        // The raw text is looked up before parsing, so a repeated load costs one map search.
        if (auto it = r.built.find(cacheKey); it != r.built.end()) return it->second;
    }
    AssetRecipe recipe;
    if (!AssetRecipe::parse(recipeText, recipe, why)) return nullptr;
    Provider provider;
    std::promise<Outcome> promise;
    {
        std::unique_lock lock(r.mutex);
        // The lock was released for the parse, and another thread may have finished this recipe in
        // between.
        if (auto it = r.built.find(cacheKey); it != r.built.end()) return it->second;
        auto it = r.providers.find(key(kind, recipe.scheme));
        if (it == r.providers.end()) {
            why = "no provider for " + std::string(kind) + " recipes \"" + recipe.scheme + ":...\"";
            return nullptr;
        }
        // Copied because the build runs without the lock, when registerProvider may replace the
        // map's entry.
        provider = it->second;
        if (auto b = r.building.find(cacheKey); b != r.building.end()) {
            // Waiting here would be waiting for this very call to return. It happens when a
            // provider, directly or through other recipes on the same thread, loads the recipe it
            // is building.
            if (b->second.builder == std::this_thread::get_id()) {
                why = "\"" + recipe.text + "\" is made from itself";
                return nullptr;
            }
            // The copy keeps the result reachable after the builder erases its entry. The lock
            // must be dropped before get(), because the builder needs it to finish.
            std::shared_future<Outcome> other = b->second.outcome;
            lock.unlock();
            const Outcome& o = other.get();
            if (!o.asset) why = o.why;
            return o.asset;
        }
        // Entered under the same lock as the search above, so two threads cannot both become the
        // builder of one recipe.
        r.building.emplace(cacheKey, InFlight{std::this_thread::get_id(), promise.get_future().share()});
    }
    // Built outside the lock: a provider may load the assets it is made from.
    Outcome o;
    o.asset = AssetDiskCache::read(kind, recipe.text, provider.diskVersion);
    if (!o.asset) {
        std::string failure;
        try {
            o.asset = provider.build(recipe, failure);
        } catch (const std::exception& e) {
            failure = e.what();
            o.asset = nullptr;
        } catch (...) {
            // Whoever waits on this build must hear of its end whatever ended it.
            o.asset = nullptr;
        }
        if (!o.asset)
            o.why = failure.empty() ? "the " + recipe.scheme + " provider could not build \"" + recipe.text + "\""
                                    : failure;
        else
            AssetDiskCache::write(kind, recipe.text, provider.diskVersion, o.asset.get());
    }
    {
        std::lock_guard lock(r.mutex);
        // The entry leaves `building` and the asset enters `built` under one lock; a thread
        // looking between the two steps would otherwise start a second build.
        r.building.erase(cacheKey);
        // A failure is not kept: the next load asks again and reports it again.
        if (o.asset) o.asset = r.built.try_emplace(cacheKey, o.asset).first->second;
    }
    // Waiters get the same pointer or reason as this caller, so the promise is set only after the
    // registry's final choice of asset.
    promise.set_value(o);
    if (!o.asset) why = o.why;
    return o.asset;
}

// Neither builds nor waits: a recipe still being made gives null. Keys are compared as text, so
// the same parameters in another order count as another recipe.
std::shared_ptr<void> Assets::findBuilt(std::string_view kind, std::string_view recipeText) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.built.find(key(kind, recipeText));
    return it != r.built.end() ? it->second : nullptr;
}

// Providers and running builds stay, and whoever holds an asset keeps it; the next load goes to
// the disk cache or the provider again.
void Assets::clearCache() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.built.clear();
}

} // namespace sh
