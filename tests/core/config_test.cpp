// Service settings by dotted key, and bad files that must leave the current settings alone.
#include "runtime/core/config.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

TEST(Config, DottedKeysAndFallbacks) {
    std::string why;
    ASSERT_TRUE(Config::loadText(R"({"billing": {"url": "http://127.0.0.1:8080", "timeout": 5, "sandbox": true}})",
                                 "test", why));
    EXPECT_EQ(Config::getString("billing.url"), "http://127.0.0.1:8080");
    EXPECT_EQ(Config::getNumber("billing.timeout"), 5);
    EXPECT_TRUE(Config::getBool("billing.sandbox"));
    EXPECT_EQ(Config::getString("billing.timeout", "x"), "x") << "a number is not a string";
    EXPECT_EQ(Config::getString("billing.url.deeper", "none"), "none");
    EXPECT_FALSE(Config::has("ads"));
}

TEST(Config, BadInputKeepsWhatWasThere) {
    std::string why;
    ASSERT_TRUE(Config::loadText(R"({"a": "kept"})", "good", why));
    const std::pair<const char*, const char*> bad[] = {
        {"{", "bad: invalid JSON"},
        {"[1, 2]", "bad: expected a JSON object of settings"},
    };
    for (auto [text, message] : bad) {
        EXPECT_FALSE(Config::loadText(text, "bad", why));
        EXPECT_EQ(why, message);
    }
    EXPECT_FALSE(Config::load("/nonexistent/config.json", why));
    EXPECT_EQ(why, "/nonexistent/config.json: no such file");
    EXPECT_EQ(Config::getString("a"), "kept");
}

} // namespace
} // namespace sh
