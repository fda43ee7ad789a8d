// Pages go to the device's browser: only web and mail addresses are handed over, the log never
// shows an address's query (it can carry ids and keys), and a page that does not open says so.
#include "runtime/core/log_setup.h"
#include "runtime/services/desktop_publisher.h"
#include "platform/web.h"
#include "runtime/services/url_opener.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

TEST(UrlOpener, OnlyWebAndMailAddressesAreOpenedAndTheLogLeavesOutTheQuery) {
    // Tests run without a display, so an address that may be opened still cannot be: the run
    // says so and reports the failure.
    const struct {
        const char* url;
        LogLevel level;
        const char* line;
    } table[] = {
        {"https://play.example/store/apps/developer?id=Shatterhouse&key=s3cret",
         LogLevel::Info, "no display to open https://play.example/store/apps/developer on"},
        {"HTTP://example.org/privacy#top", LogLevel::Info, "no display to open HTTP://example.org/privacy on"},
        {"mailto:support@example.org?subject=Hi", LogLevel::Info, "no display to open mailto:support@example.org on"},
        {"fb://page/123456", LogLevel::Error,
         "cannot open fb://page/123456: only http, https and mailto addresses are opened"},
        {"file:///etc/passwd", LogLevel::Error,
         "cannot open file:///etc/passwd: only http, https and mailto addresses are opened"},
        {"javascript:alert(1)", LogLevel::Error,
         "cannot open javascript:alert(1): only http, https and mailto addresses are opened"},
        {"example.org/?q=1", LogLevel::Error,
         "cannot open example.org/: only http, https and mailto addresses are opened"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.url);
        LogCapture log;
        EXPECT_FALSE(openUrlWithDevice(row.url));
        EXPECT_EQ(log.lines(), (std::vector<LogLine>{{row.level, row.line}}));
    }
}

TEST(UrlOpener, AddressesForTheLog) {
    const std::pair<const char*, const char*> table[] = {
        {"https://a.example/p?id=1", "https://a.example/p"},
        {"https://a.example/p#part?x", "https://a.example/p"},
        {"https://a.example/p", "https://a.example/p"},
        {"", ""},
    };
    for (auto [url, logged] : table) EXPECT_EQ(addressForLog(url), logged) << url;
}

TEST(UrlOpener, ThePublishersPagesAreLoggedWithoutTheirQuery) {
    DesktopPublisherSettings settings;
    settings.moreGamesUrl = "https://play.example/store/apps/developer?id=Shatterhouse";
    std::vector<std::string> opened;
    DesktopPublisher bridge(settings, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    bridge.openMoreGames();
    EXPECT_EQ(opened, std::vector<std::string>{settings.moreGamesUrl}) << "the device gets the whole address";
    EXPECT_EQ(log.texts(LogLevel::Info),
              std::vector<std::string>{"publisher: opening https://play.example/store/apps/developer"});
}

} // namespace
} // namespace sh
