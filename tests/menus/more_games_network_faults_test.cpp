// The more-games downloads against a server that fails in every way a network does: silence,
// a connection reset halfway, error statuses, a body that trickles past the time limit, a body
// that is not what was asked for and one larger than the limit. Whatever the fault, nothing is
// stored, the frames keep coming while the request waits on its worker, and one log line
// names the address and what went wrong.
#include "game/menus/more_game.h"
#include "platform/settings.h"
#include "platform/spreadsheet.h"
#include "platform/web.h"
#include "runtime/core/log_setup.h"
#include "tests/menus/menus_world.h"
#include "tests/support/fault_server.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>

namespace sh::testing {
namespace {

constexpr std::size_t maxBytes = 4096;
constexpr const char* password = "pa55-under-the-mat";

std::string tinyPng() {
    const std::uint8_t rgba[4] = {200, 10, 10, 255};
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &bytes, 1, 1, 4, rgba, 4);
    return bytes;
}

const std::string sheet = R"([{"bundleIdentifier": "com.shatterhouse.game", "MoreGamesLink": "a,b",
                               "moreGamesImageLink": "x,y", "Version": "2.1"}])";

// One way of failing, written for a body that would have been good and one that is not.
struct Fault {
    const char* what;
    const char* says;   // what the log line must name besides the address
    bool heldAnswer;    // the server waits for the test before it answers at all
    std::function<void(FaultServer&, int fd, const std::string& good, const std::string& bad)> reply;
};

std::string withLength(int status, const char* reason, std::size_t length) {
    return FaultServer::head(status, reason, "Content-Length: " + std::to_string(length) + "\r\n");
}

std::vector<Fault> faults() {
    auto status = [](int code, const char* reason) {
        return [code, reason](FaultServer& s, int fd, const std::string&, const std::string&) {
            if (!s.held()) return;
            FaultServer::send(fd, withLength(code, reason, 4) + "oops");
        };
    };
    return {
        {"the server never answers", "timed out", false,
         [](FaultServer& s, int, const std::string&, const std::string&) { s.waitForStop(); }},
        {"the connection is reset halfway through the body", "reset", true,
         [](FaultServer& s, int fd, const std::string& good, const std::string&) {
             if (!s.held()) return;
             FaultServer::send(fd, withLength(200, "OK", good.size() * 2) + good.substr(0, good.size() / 2));
             s.pause(0.05); // the half body is on its way before the reset
             FaultServer::reset(fd);
         }},
        {"404", "404", true, status(404, "Not Found")},
        {"500", "500", true, status(500, "Internal Server Error")},
        {"503", "503", true, status(503, "Service Unavailable")},
        {"a body that trickles past the time limit", "timed out", false,
         [](FaultServer& s, int fd, const std::string& good, const std::string&) {
             if (!FaultServer::send(fd, withLength(200, "OK", good.size() + 1000))) return;
             for (std::size_t i = 0; FaultServer::send(fd, good.substr(i % good.size(), 1)) && s.pause(0.05); ++i) {}
         }},
        {"a malformed body", "", true,
         [](FaultServer& s, int fd, const std::string&, const std::string& bad) {
             if (s.held()) FaultServer::send(fd, withLength(200, "OK", bad.size()) + bad);
         }},
        {"a body over the limit, its length given", "larger than", true,
         [](FaultServer& s, int fd, const std::string& good, const std::string&) {
             const std::string body = good + std::string(maxBytes, ' ');
             if (s.held()) FaultServer::send(fd, withLength(200, "OK", body.size()) + body);
         }},
        {"a body over the limit, its length not given", "larger than", true,
         [](FaultServer& s, int fd, const std::string& good, const std::string&) {
             if (!s.held()) return;
             FaultServer::send(fd, FaultServer::head(200, "OK", "") + good);
             for (int i = 0; i < 8 && FaultServer::send(fd, std::string(maxBytes / 4, ' ')); ++i) {}
         }},
    };
}

// Every file under the data folder, with its size: what a download could have left behind.
std::set<std::pair<std::string, std::uintmax_t>> filesUnder(const std::filesystem::path& dir) {
    std::set<std::pair<std::string, std::uintmax_t>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file(ec)) files.emplace(entry.path().string(), entry.file_size(ec));
    return files;
}

std::vector<std::string> problems(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Warning || line.level == LogLevel::Error) lines.push_back(line.text);
    return lines;
}

class MoreGamesNetworkFaults : public MenusWorld {
protected:
    void TearDown() override {
        if (server) server->stop();
        MenusWorld::TearDown();
    }

    // A server whose `path` fails as `fault` does.
    std::string serve(const Fault& fault, const std::string& path, const std::string& good, const std::string& bad) {
        if (server) server->stop();
        server = std::make_unique<FaultServer>();
        FaultServer* s = server.get();
        server->on(path, [s, reply = fault.reply, good, bad](int fd) { reply(*s, fd, good, bad); });
        server->start();
        return server->url(path);
    }

    // Frames go on while the request waits at the server: the fetch is not on the frame loop.
    void expectFramesWhilePending(const Fault& fault, const std::function<bool()>& pending, const LogCapture& log) {
        ASSERT_TRUE(stepUntil([this] { return server->requests() > 0; })) << "the request never arrived";
        for (int frame = 0; frame < 5; ++frame) {
            step();
            EXPECT_TRUE(pending()) << "frame " << frame;
        }
        EXPECT_TRUE(problems(log).empty());
        if (fault.heldAnswer) server->release();
    }

    // Exactly one line, naming the address and the fault.
    static void expectOneLine(const LogCapture& log, const std::string& address, const std::string& says) {
        const std::vector<std::string> lines = problems(log);
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "no line" : lines[0]);
        EXPECT_NE(lines[0].find(address), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(says), std::string::npos) << lines[0] << " does not say " << says;
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
    }

    std::unique_ptr<FaultServer> server;
};

TEST_F(MoreGamesNetworkFaults, TheSheetStoresNothingAndSaysWhyOnce) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.what);
        const std::string url = serve(fault, "/sheet", sheet, R"([{"MoreGamesLink": "a",)");
        useConfig({{"spreadsheet",
                    {{"address", url}, {"spreadsheetId", "sheet-42"}, {"worksheet", "MoreGames"},
                     {"password", password}, {"timeoutSeconds", 1.0}}},
                   {"web", {{"maxBytes", maxBytes}}}});
        Settings::setString("MoreGamesLinks", "before");
        Settings::setString("MoreGameImageLink", "before-img");
        Settings::setString("Version", "1.0-before");
        const auto filesBefore = filesUnder(dataDir);
        LogCapture log;

        GameObject* o = GameObject::create("MoreGame");
        auto* connector = o->addComponent<SpreadsheetConnector>();
        // Its pictures come long after this test: only the sheet is fetched.
        o->addComponent<MoreGame>()->moreGameLoadingTime = 100000;
        step();
        expectFramesWhilePending(fault, [connector] { return connector->fetching(); }, log);
        ASSERT_TRUE(stepUntil([connector] { return !connector->fetching(); }));

        EXPECT_EQ(Settings::getString("MoreGamesLinks"), "before");
        EXPECT_EQ(Settings::getString("MoreGameImageLink"), "before-img");
        EXPECT_EQ(Settings::getString("Version"), "1.0-before");
        EXPECT_EQ(filesUnder(dataDir), filesBefore);
        expectOneLine(log, url, *fault.says ? fault.says : "not JSON");
        Object::destroy(o);
        step();
    }
}

TEST_F(MoreGamesNetworkFaults, APictureStaysOutOfItsSlotAndSaysWhyOnce) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.what);
        const std::string url = serve(fault, "/img/0.png", tinyPng(), "<html>not a picture</html>");
        useConfig({{"spreadsheet", {{"address", ""}}}, {"web", {{"maxBytes", maxBytes}, {"timeoutSeconds", 1.0}}}});
        Settings::setString("MoreGamesLinks", "l0");
        Settings::setString("MoreGameImageLink", url);
        MoreGame::moreGameImage.clear();
        const auto filesBefore = filesUnder(dataDir);
        LogCapture log;

        GameObject* o = GameObject::create("MoreGame");
        o->addComponent<MoreGame>()->moreGameLoadingTime = 0;
        step();
        auto noPicture = [] { return MoreGame::moreGameImage.size() == 1 && !MoreGame::moreGameImage[0]; };
        expectFramesWhilePending(fault, noPicture, log);
        ASSERT_TRUE(stepUntil([&] { return !problems(log).empty(); }));
        step(3);

        EXPECT_TRUE(noPicture());
        EXPECT_EQ(Settings::getString("MoreGameImageLink"), url);
        EXPECT_EQ(filesUnder(dataDir), filesBefore);
        expectOneLine(log, url, *fault.says ? fault.says : "not a PNG or JPEG");
        Object::destroy(o);
        step();
    }
}

// The picture the same server would have sent, had it behaved: the fixture itself works.
TEST_F(MoreGamesNetworkFaults, AWellBehavedServerFillsTheSlot) {
    const Fault fine{"fine", "", true, [](FaultServer& s, int fd, const std::string& good, const std::string&) {
                         if (s.held()) FaultServer::send(fd, withLength(200, "OK", good.size()) + good);
                     }};
    const std::string url = serve(fine, "/img/0.png", tinyPng(), "");
    useConfig({{"spreadsheet", {{"address", ""}}}, {"web", {{"maxBytes", maxBytes}, {"timeoutSeconds", 1.0}}}});
    Settings::setString("MoreGameImageLink", url);
    MoreGame::moreGameImage.clear();
    LogCapture log;
    GameObject::create("MoreGame")->addComponent<MoreGame>()->moreGameLoadingTime = 0;
    step();
    expectFramesWhilePending(fine, [] { return MoreGame::moreGameImage.size() == 1 && !MoreGame::moreGameImage[0]; }, log);
    ASSERT_TRUE(stepUntil([] { return MoreGame::moreGameImage.size() == 1 && MoreGame::moreGameImage[0]; }));
    EXPECT_EQ(MoreGame::moreGameImage[0]->width(), 1);
    EXPECT_TRUE(problems(log).empty());
}

// A waiting limit no clock can hold is one error line naming its key; the fetch then waits the
// usual time and its rows are stored.
TEST_F(MoreGamesNetworkFaults, AnImpossibleWaitingLimitIsRefusedAndTheFetchGoesOn) {
    const Fault fine{"fine", "", false, [](FaultServer&, int fd, const std::string& good, const std::string&) {
                         FaultServer::send(fd, withLength(200, "OK", good.size()) + good);
                     }};
    const std::string url = serve(fine, "/sheet", sheet, "");
    useConfig({{"spreadsheet", {{"address", url}, {"timeoutSeconds", 1e300}}}});
    Settings::setString("MoreGamesLinks", "before");
    LogCapture log;
    GameObject* o = GameObject::create("MoreGame");
    auto* connector = o->addComponent<SpreadsheetConnector>();
    o->addComponent<MoreGame>()->moreGameLoadingTime = 100000;
    step();
    ASSERT_TRUE(stepUntil([connector] { return !connector->fetching(); }));
    EXPECT_EQ(Settings::getString("MoreGamesLinks"), "a,b");
    EXPECT_EQ(problems(log),
              std::vector<std::string>{"config: spreadsheet.timeoutSeconds: expected a number from 0 to 3600, found 1e+300"});

    // Game code asking for such a wait itself gets the longest one a service may have.
    const WebDownload download = WebDownload::text(url, 1e300);
    ASSERT_TRUE(stepUntil([&] { return download.isDone(); }));
    EXPECT_TRUE(download.succeeded()) << download.error();
}

} // namespace
} // namespace sh::testing
