// The more-games download against a web server on this machine: the spreadsheet connector's
// request and what its rows leave in the settings, failures that must store nothing, and the
// pictures landing in their own slots whatever order they finish in.
#include "game/menus/more_game.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "platform/spreadsheet.h"
#include "runtime/core/log_setup.h"
#include "runtime/render/png_file.h"
#include "tests/menus/menus_world.h"
#include "tests/support/loopback_server.h"

#include <stb/stb_image_write.h>

namespace sh::testing {
namespace {

constexpr const char* password = "pa55-under-the-mat";

std::string pngOfWidth(int width) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4, 200);
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &bytes, width, 1, 4, rgba.data(), width * 4);
    return bytes;
}

class MoreGamesDownload : public MenusWorld {
protected:
    void SetUp() override {
        MenusWorld::SetUp();
        MoreGame::MoreGameLinks.clear();
        MoreGame::moreGameImage.clear();
        server.routes().Get("/sheet", [this](const httplib::Request& request, httplib::Response& response) {
            server.record(request);
            server.pause(pauseSeconds);
            response.set_content(sheetBody, "application/json");
        });
        server.routes().Get(R"(/img/(\d+).png)", [this](const httplib::Request& request, httplib::Response& response) {
            const int n = std::stoi(request.matches[1]);
            // The first picture is the slowest, so they finish in reverse order.
            server.pause(0.06 * (3 - n));
            if (n == 3)
                response.set_content("<html>not a picture</html>", "text/html");
            else
                response.set_content(pngOfWidth(n + 1), "image/png");
        });
        server.start();
        useConfig({{"spreadsheet",
                    {{"address", server.url("/sheet")}, {"spreadsheetId", "sheet-42"}, {"worksheet", "MoreGames"},
                     {"password", password}, {"timeoutSeconds", 0.4}}},
                   {"web", {{"maxBytes", 4096}}}});
    }
    void TearDown() override {
        server.stop();
        MenusWorld::TearDown();
    }

    // A MoreGame with its connector; the fetch starts when it does.
    MoreGame* startDownload(int loadingTime = 8) {
        GameObject* o = GameObject::create("MoreGame");
        o->addComponent<SpreadsheetConnector>();
        auto* more = o->addComponent<MoreGame>();
        more->moreGameLoadingTime = loadingTime;
        step();
        return more;
    }
    bool waitForFetch() {
        auto* connector = findObjectOfType<SpreadsheetConnector>();
        return stepUntil([connector] { return !connector->fetching(); });
    }

    LoopbackServer server;
    std::string sheetBody = "[]";
    double pauseSeconds = 0;
};

TEST_F(MoreGamesDownload, RowsOfTheSheetAreStoredOnlyWhenTheFetchSucceeds) {
    const std::string self = Application::identifier();
    const std::string matching = R"([{"bundleIdentifier": "com.other.game", "MoreGamesLink": "o1,o2",
                                      "moreGamesImageLink": "oi1,oi2", "Version": "3.0"},
                                     {"bundleIdentifier": ")" + self + R"(", "MoreGamesLink": "a,b,c",
                                      "moreGamesImageLink": "x,y,z", "Version": "2.1"}])";
    const struct {
        const char* what;
        std::string body;
        double pause;
        const char* links; // what the three settings hold afterwards
        const char* images;
        const char* version;
        std::string line; // a line the log must hold
    } cases[] = {
        {"a row for this game", matching, 0, "a,b,c", "x,y,z", "2.1", "cubdle identifier com.shatterhouse.game"},
        {"no row for this game: the first row", R"([{"bundleIdentifier": "com.other.game", "MoreGamesLink": "o1",
           "moreGamesImageLink": "oi1", "Version": "3.0"}, {"MoreGamesLink": "p1", "moreGamesImageLink": "pi1"}])",
         0, "o1", "oi1", "3.0", "Lenght count 2"},
        {"a row without a version", R"([{"bundleIdentifier": "com.shatterhouse.game", "MoreGamesLink": "n1",
           "moreGamesImageLink": "ni1"}])", 0, "n1", "ni1", "1.0-before", "version "},
        {"an empty version", R"([{"MoreGamesLink": "e1", "moreGamesImageLink": "ei1", "Version": ""}])", 0, "e1",
         "ei1", "1.0-before", "version "},
        {"no image list", R"([{"MoreGamesLink": "l1", "Version": "4.0"}])", 0, "before", "before-img", "4.0",
         "version 4.0"},
        {"no rows", "[]", 0, "before", "before-img", "1.0-before", "Lenght count 0"},
        {"a timeout", matching, 1.5, "before", "before-img", "1.0-before", ""},
        {"malformed JSON", R"([{"MoreGamesLink": "a",)", 0, "before", "before-img", "1.0-before",
         "spreadsheet: the answer is not JSON, from " + server.url("/sheet")},
        {"rows that are not objects", R"([{"MoreGamesLink": "a", "moreGamesImageLink": "b"}, 7])", 0, "before",
         "before-img", "1.0-before", "spreadsheet: row 1 is not a JSON object, from " + server.url("/sheet")},
        {"an oversized body", matching + std::string(5000, ' '), 0, "before", "before-img", "1.0-before", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::setString("MoreGamesLinks", "before");
        Settings::setString("MoreGameImageLink", "before-img");
        Settings::setString("Version", "1.0-before");
        sheetBody = c.body;
        pauseSeconds = c.pause;
        LogCapture log;
        MoreGame* more = startDownload();
        ASSERT_TRUE(waitForFetch());
        EXPECT_EQ(Settings::getString("MoreGamesLinks"), c.links);
        EXPECT_EQ(Settings::getString("MoreGameImageLink"), c.images);
        EXPECT_EQ(Settings::getString("Version"), c.version);
        if (!c.line.empty()) {
            const bool logged = log.contains(LogLevel::Info, c.line) || log.contains(LogLevel::Error, c.line);
            EXPECT_TRUE(logged) << c.line;
        }
        const bool failed = std::string(c.links) == "before" && std::string(c.what) != "no rows" &&
                            std::string(c.what) != "no image list";
        EXPECT_EQ(log.texts(LogLevel::Error).size(), failed ? 1u : 0u);
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
        Object::destroy(&more->gameObject());
        step();
    }
    // Every request asked for the configured worksheet's rows.
    for (const httplib::Params& query : server.queries()) {
        EXPECT_EQ(query.find("ssid")->second, "sheet-42");
        EXPECT_EQ(query.find("sheet")->second, "MoreGames");
        EXPECT_EQ(query.find("pass")->second, password);
        EXPECT_EQ(query.find("action")->second, "GetData");
    }
    EXPECT_EQ(server.queries().size(), std::size(cases));
}

TEST_F(MoreGamesDownload, PicturesLandAtTheirIndicesAndABadOneLeavesItsSlotEmpty) {
    Settings::setString("MoreGamesLinks", "l0,l1,l2,l3");
    std::string addresses;
    for (int i = 0; i < 4; ++i) addresses += (i ? "," : "") + server.url("/img/" + std::to_string(i) + ".png");
    Settings::setString("MoreGameImageLink", addresses);
    LogCapture log;
    startDownload(1);
    stepSeconds(1.1); // DownloadImages runs after the loading time
    EXPECT_EQ(MoreGame::MoreGameLinks, (std::vector<std::string>{"l0", "l1", "l2", "l3"}));
    ASSERT_EQ(MoreGame::moreGameImage.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(log.contains(LogLevel::Info, "ImageURL:" + server.url("/img/" + std::to_string(i) + ".png")));
    ASSERT_TRUE(stepUntil([] {
        return MoreGame::moreGameImage[0] && MoreGame::moreGameImage[1] && MoreGame::moreGameImage[2];
    }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MoreGame::moreGameImage[i]->width(), i + 1) << "slot " << i;
    ASSERT_TRUE(stepUntil([&] { return !log.texts(LogLevel::Error).empty(); }));
    EXPECT_EQ(MoreGame::moreGameImage[3], nullptr);
}

TEST_F(MoreGamesDownload, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "gopher://x", "",
                            "http://", "https:///path", "http://host with space/"}) {
        SCOPED_TRACE(url);
        const WebDownload download = WebDownload::text(url);
        ASSERT_TRUE(stepUntil([&] { return download.isDone(); }));
        EXPECT_FALSE(download.succeeded());
        EXPECT_EQ(download.bodyText(), "");
        EXPECT_FALSE(download.error().empty());
    }
    const WebDownload served = WebDownload::text(server.url("/sheet"));
    ASSERT_TRUE(stepUntil([&] { return served.isDone(); }));
    EXPECT_TRUE(served.succeeded()) << served.error();
    EXPECT_EQ(served.bodyText(), "[]");
}

TEST(AddressForLog, KeepsNeitherQueryNorFragmentNorUser) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://sheets.example/exec?ssid=1&pass=secret", "https://sheets.example/exec"},
        {"http://user:secret@host.example:8080/a/b#frag", "http://host.example:8080/a/b"},
        {"https://host.example/path@with-at?x=1", "https://host.example/path@with-at"},
        {"https://host.example", "https://host.example"},
    };
    for (const auto& c : cases) EXPECT_EQ(addressForLog(c.url), c.logged) << c.url;
}

} // namespace
} // namespace sh::testing
