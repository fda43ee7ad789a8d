// Asset recipes as scene files write them, and the registry that builds and shares assets.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sh {
namespace {

// The name may contain "/" and ".", and a parameter may have an empty value, as "label=" shows,
// though not an empty key.
TEST(AssetRecipes, WellFormedRecipesSplitIntoSchemeNameAndParameters) {
    struct Case {
        std::string text, scheme, name;
        std::map<std::string, std::string> params;
    };
    const Case cases[] = {
        {"synth:glass_break", "synth", "glass_break", {}},
        {"gen:bottle?height=0.32&color=green", "gen", "bottle", {{"height", "0.32"}, {"color", "green"}}},
        {"gen:ui/button.big?label=", "gen", "ui/button.big", {{"label", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AssetRecipe r;
        std::string why;
        // Fatal, since the fields are only worth comparing after a successful parse.
        ASSERT_TRUE(AssetRecipe::parse(c.text, r, why)) << why;
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.scheme, c.scheme);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.params, c.params);
    }
}

TEST(AssetRecipes, MalformedRecipesSayWhatIsWrong) {
    // Pairs a recipe with the tail of its message. In "a=1&&b=2" the piece between the two "&" is
    // empty, hence the empty quotes in its message.
    const std::pair<std::string, std::string> cases[] = {
        {"bottle", R"(expected "scheme:name?key=value&...")"},
        {":bottle", R"(no scheme before ":")"},
        {"ge n:bottle", R"(the scheme may hold letters, digits, "_", "-" and "." only)"},
        {"gen:", R"(no name after "gen:")"},
        {"gen:big bottle", "the name may not hold spaces or any of : ? & ="},
        {"gen:bottle?", R"(nothing after "?")"},
        {"gen:bottle?height", R"(expected key=value, found "height")"},
        {"gen:bottle?=1", R"(expected key=value, found "=1")"},
        {"gen:bottle?a=1&&b=2", R"(expected key=value, found "")"},
        {"gen:bottle?a=1=2", R"("a=1=2" may not hold spaces, a second "=" or any of : ? &)"},
        {"gen:bottle?a=1&a=2", R"(parameter "a" is given twice)"},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(text);
        AssetRecipe r;
        std::string why;
        EXPECT_FALSE(AssetRecipe::parse(text, r, why));
        // Every message opens with the whole recipe, so a scene's author can find it.
        EXPECT_EQ(why, "malformed recipe \"" + text + "\": " + what);
    }
}

// Parsing accepts any text as a value; only number() judges it, and it returns the caller's
// fallback without an error.
TEST(AssetRecipes, NumbersFallBackWhenMissingOrNotNumbers) {
    AssetRecipe r;
    std::string why;
    ASSERT_TRUE(AssetRecipe::parse("gen:cup?height=0.25&wide=yes&big=1e60&lean=-3&up=+2", r, why));
    EXPECT_FLOAT_EQ(r.number("height", 1), 0.25f);
    EXPECT_FLOAT_EQ(r.number("lean", 1), -3.0f);
    EXPECT_FLOAT_EQ(r.number("up", 1), 2.0f);
    EXPECT_FLOAT_EQ(r.number("wide", 1), 1.0f);
    // 1e60 is a valid number but exceeds the largest float, about 3.4e38, so the fallback is
    // returned rather than infinity.
    EXPECT_FLOAT_EQ(r.number("big", 1), 1.0f) << "beyond a float";
    EXPECT_FLOAT_EQ(r.number("missing", 7), 7.0f);
}

// An asset kind of the test's own. Assets::load takes the kind from assetKind, so it must match
// the "cup" given to registerProvider and loadRaw.
struct Cup {
    static constexpr std::string_view assetKind = "cup";
    std::string name;
};

TEST(AssetRegistry, BuildsOncePerRecipeAndReportsWhyNot) {
    // The recipe's name picks the outcome: null without a reason, an exception, null with a
    // reason, or a cup.
    Assets::registerProvider("cup", "make", [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
        if (r.name == "silent") return nullptr;
        if (r.name == "throws") throw std::runtime_error("kiln exploded");
        if (r.name == "refuses") {
            why = "no clay for " + r.text;
            return nullptr;
        }
        return std::make_shared<Cup>(Cup{r.name});
    });
    EXPECT_TRUE(Assets::hasProvider("cup", "make"));
    EXPECT_FALSE(Assets::hasProvider("mesh", "make")) << "providers are per asset kind";

    std::string why;
    auto first = Assets::load<Cup>("make:tea", why);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "tea");
    EXPECT_EQ(Assets::load<Cup>("make:tea", why), first) << "one recipe, one asset";
    Assets::clearCache();
    // The first cup is still held here, so a new one can't land on its address and the two
    // pointers must differ.
    EXPECT_NE(Assets::load<Cup>("make:tea", why), first) << "built anew after the cache is cleared";

    // A provider's own reason passes through as it is and an exception gives its text, while the
    // registry words the rest itself. "make" has no colon, so it fails in parsing before any
    // provider is looked up.
    const std::pair<std::string, std::string> failures[] = {
        {"make:refuses", "no clay for make:refuses"},
        {"make:silent", R"(the make provider could not build "make:silent")"},
        {"make:throws", "kiln exploded"},
        {"bake:tea", R"(no provider for cup recipes "bake:...")"},
        {"make", R"(malformed recipe "make": expected "scheme:name?key=value&...")"},
    };
    for (const auto& [recipe, message] : failures) {
        SCOPED_TRACE(recipe);
        // Otherwise the reason from the case before could linger and be mistaken for this one's.
        why.clear();
        EXPECT_EQ(Assets::loadRaw("cup", recipe, why), nullptr);
        EXPECT_EQ(why, message);
    }
    // Leaves no cups behind for later tests; the provider itself stays registered.
    Assets::clearCache();
}

} // namespace
} // namespace sh
