// Service settings by dotted key, and bad files that must leave the current settings alone.
#include "runtime/core/config.h"
#include "runtime/core/log_setup.h"
#include "runtime/services/desktop_publisher.h"
#include "runtime/services/sandbox_store.h"
#include "runtime/services/web_service.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

// Each dot steps into a nested object, and a lookup that cannot finish returns the caller's
// fallback.
TEST(Config, DottedKeysAndFallbacks) {
    std::string why;
    ASSERT_TRUE(Config::loadText(R"({"billing": {"url": "http://127.0.0.1:8080", "timeout": 5, "sandbox": true}})",
                                 "test", why));
    EXPECT_EQ(Config::getString("billing.url"), "http://127.0.0.1:8080");
    EXPECT_EQ(Config::getNumber("billing.timeout"), 5);
    EXPECT_TRUE(Config::getBool("billing.sandbox"));
    EXPECT_EQ(Config::getString("billing.timeout", "x"), "x") << "a number is not a string";
    // The path runs on past a string, which has no members, so this counts as absent.
    EXPECT_EQ(Config::getString("billing.url.deeper", "none"), "none");
    EXPECT_FALSE(Config::has("ads"));
}

// A load either replaces the settings or fails and leaves them as they were, with the reason in
// `why`.
TEST(Config, BadInputKeepsWhatWasThere) {
    std::string why;
    ASSERT_TRUE(Config::loadText(R"({"a": "kept"})", "good", why));
    // Input that ends early, a trailing comma, a repeated key, a number too big for a double and a
    // root that is not an object. Positions count from 1: in the second row 250 ends in column 29,
    // the comma is 30 and the brace is 31.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "bad: invalid JSON: line 1, column 2: syntax error while parsing object key - unexpected end of input; "
              "expected string literal"},
        {"{\n  \"ads\": {\"rewardAmount\": 250,}\n}",
         "bad: invalid JSON: line 2, column 31: syntax error while parsing object key - unexpected '}'; expected "
         "string literal"},
        {"{\"ads\": {\"rewardAmount\": 1, \"rewardAmount\": 2}}", "bad: /ads: key \"rewardAmount\" appears twice"},
        {"{\n\"billing\": {\"dialogSeconds\": 1e999}}", "bad: invalid JSON: line 2, column 30: number overflow parsing '1e999'"},
        {"[1, 2]", "bad: expected a JSON object of settings"},
    };
    for (auto [text, message] : bad) {
        // The source name passed here is the prefix of each expected message.
        EXPECT_FALSE(Config::loadText(text, "bad", why));
        EXPECT_EQ(why, message);
    }
    EXPECT_FALSE(Config::load("/nonexistent/config.json", why));
    EXPECT_EQ(why, "/nonexistent/config.json: no such file");
    // Still there after five bad texts and a file that does not exist.
    EXPECT_EQ(Config::getString("a"), "kept");
}

// A wrong value costs the caller nothing but the fallback, and the log gets one error for that key
// however often it is read. An absent key is no error.
TEST(Config, AValueOfTheWrongKindOrOutOfRangeIsAnErrorNamingTheKey) {
    std::string why;
    ASSERT_TRUE(Config::loadText(R"({"a": {"url": 7, "on": "yes", "wait": "soon", "far": 1e300, "few": -1, "ok": 2}})",
                                 "test", why));
    const struct {
        const char* read;
        // Every getter is brought to double so that one table serves them all: a string gives its
        // length, so the fallback "x" reads as 1, and a flag gives 0 or 1.
        double (*get)();
        // The value the read must return. In the "in range" row that is the file's 2, not the 3
        // passed as the getter's own fallback.
        double fallback;
        const char* error; // empty: none
    } table[] = {
        {"a string as a number", [] { return Config::getNumber("a.wait", 3); }, 3,
         "config: a.wait: expected a number, found a string"},
        {"a number as a string", [] { return double(Config::getString("a.url", "x").size()); }, 1,
         "config: a.url: expected a string, found a number"},
        {"a string as a flag", [] { return double(Config::getBool("a.on", true)); }, 1,
         "config: a.on: expected true or false, found a string"},
        {"too large", [] { return Config::getNumber("a.far", 3, 0, 3600); }, 3,
         "config: a.far: expected a number from 0 to 3600, found 1e+300"},
        {"too small", [] { return Config::getNumber("a.few", 3, 0, 3600); }, 3,
         "config: a.few: expected a number from 0 to 3600, found -1"},
        {"in range", [] { return Config::getNumber("a.ok", 3, 0, 3600); }, 2, ""},
        {"absent", [] { return Config::getNumber("a.none", 3, 0, 3600); }, 3, ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.read);
        // A fresh capture for each row, so the comparison below sees this row's errors alone.
        LogCapture log;
        EXPECT_EQ(row.get(), row.fallback);
        const std::vector<std::string> errors = *row.error ? std::vector<std::string>{row.error} : std::vector<std::string>{};
        EXPECT_EQ(log.texts(LogLevel::Error), errors);
        // Emptied so that the second read is judged alone. Each row needs a key of its own, since
        // an earlier report on the same key would silence this one.
        log.clear();
        row.get();
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{}) << "said once per key";
    }
    // The settings are shared by the whole process, so an empty object clears them for whichever
    // test runs next.
    Config::loadText("{}", "test", why);
}

// A service's timing read as float seconds: a huge figure is refused, never narrowed.
TEST(Config, ServiceSecondsOutOfRangeKeepTheirDefaults) {
    std::string why;
    // 1e300 is a valid double, so the file loads, but it is far beyond the largest float, about
    // 3.4e38. The refusal therefore has to come when the setting is read.
    ASSERT_TRUE(Config::loadText(R"({"publisher": {"bannerSeconds": 1e300}, "billing": {"dialogSeconds": 1e300}})",
                                 "test", why));
    LogCapture log;
    // Compared with a default-constructed object, not a literal, so the test still holds when a
    // default changes.
    EXPECT_EQ(DesktopPublisherSettings::fromConfig().timing.bannerSeconds, DesktopPublisherSettings().timing.bannerSeconds);
    EXPECT_EQ(SandboxStoreSettings::fromConfig().dialogSeconds, SandboxStoreSettings().dialogSeconds);
    const auto errors = log.texts(LogLevel::Error);
    // An assertion that stops the test, because the lines below index the list. The errors come in
    // the order of the two reads above.
    ASSERT_EQ(errors.size(), 2u);
    // Only the start is compared, which leaves the upper limit open.
    EXPECT_TRUE(errors[0].starts_with("config: publisher.bannerSeconds: expected a number from 0 to ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("config: billing.dialogSeconds: expected a number from 0 to ")) << errors[1];
    Config::loadText("{}", "test", why);
}

// The download limits: a figure no size or wait can hold is refused, never converted.
TEST(Config, WebLimitsOutOfRangeKeepTheirDefaults) {
    const WebLimits defaults;
    // 1e19 would fit an unsigned 64-bit integer but is over the limit of 2^30 bytes, and 0.5 lies
    // below the minimum of 1. Three rows share one key and each expects its error, so the
    // once-per-key silence must not carry over from row to row.
    const struct {
        const char* settings;
        const char* error; // the one error line, empty for none
    } cases[] = {
        {R"({"web": {"maxBytes": 1e300}})", "config: web.maxBytes: expected a number from 1 to 1073741824, found 1e+300"},
        {R"({"web": {"maxBytes": 1e19}})", "config: web.maxBytes: expected a number from 1 to 1073741824, found 1e+19"},
        {R"({"web": {"maxBytes": 0.5}})", "config: web.maxBytes: expected a number from 1 to 1073741824, found 0.5"},
        {R"({"web": {"timeoutSeconds": 1e300}})", "config: web.timeoutSeconds: expected a number from 0 to 3600, found 1e+300"},
        {R"({"web": {"timeoutSeconds": -1}})", "config: web.timeoutSeconds: expected a number from 0 to 3600, found -1"},
        {R"({"web": {"timeoutSeconds": 0}})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        std::string why;
        ASSERT_TRUE(Config::loadText(c.settings, "test", why)) << why;
        LogCapture log;
        const WebLimits limits = WebLimits::fromConfig();
        // Both fields are checked in every row, so a bad value in one must not disturb the other.
        EXPECT_EQ(limits.maxBytes, defaults.maxBytes);
        // In the last row 0 is in range and is used as given. It matches here because the default
        // is 0 as well.
        EXPECT_EQ(limits.timeoutSeconds, defaults.timeoutSeconds);
        const auto errors = log.texts(LogLevel::Error);
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
    std::string why;
    // Both upper limits are themselves allowed. This also shows that values from the file are
    // really used, which the rows above cannot, as they all end at the defaults.
    ASSERT_TRUE(Config::loadText(R"({"web": {"maxBytes": 1073741824, "timeoutSeconds": 3600}})", "test", why));
    EXPECT_EQ(WebLimits::fromConfig().maxBytes, 1073741824u);
    EXPECT_EQ(WebLimits::fromConfig().timeoutSeconds, 3600);
    Config::loadText("{}", "test", why);
}

} // namespace
} // namespace sh
