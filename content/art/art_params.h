#pragma once
// A recipe's parameters as a generator reads them: each read names its key and range, and
// finish() reports the first bad value or a key no generator asked about, so a typo in scene
// data is an error with the recipe and the key rather than a silently default asset.
#include "platform/engine/assets.h"

#include <initializer_list>
#include <set>
#include <string>

namespace sh::art {

class ArtParams {
public:
    explicit ArtParams(const AssetRecipe& recipe) : recipe_(recipe) {}

    const std::string& name() const { return recipe_.name; }
    float number(const std::string& key, float fallback, float min, float max);
    int whole(const std::string& key, int fallback, int min, int max);
    bool flag(const std::string& key); // "1"/"0", "true"/"false"; absent is false
    std::string choice(const std::string& key, const std::string& fallback, std::initializer_list<const char*> options);
    // A seed for this recipe: the "seed" parameter mixed with the recipe's name.
    unsigned seed();

    bool finish(std::string& why) const;

private:
    bool has(const std::string& key);
    void fail(const std::string& key, const std::string& expected);

    const AssetRecipe& recipe_;
    std::set<std::string> asked_;
    std::string error_;
};

} // namespace sh::art
