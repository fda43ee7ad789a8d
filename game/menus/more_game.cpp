/*
 * Fills static lists of links and pictures in two steps: start asks the connector for rows, which
 * storeMoreGamesRows saves as settings, and DownloadImages reads those settings
 * moreGameLoadingTime seconds later. Only that delay ties the steps together, so if the rows
 * arrive later, the lists come from what was stored before. Each picture then downloads in its own
 * sequence.
 */
#include "game/menus/more_game.h"

#include "game/menus/more_games_sheet.h"
#include "platform/settings.h"
#include "platform/spreadsheet.h"
#include "platform/web.h"

#include <sstream>

namespace sh {
namespace {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    std::stringstream in(text);
    while (std::getline(in, piece, ',')) pieces.push_back(piece);
    // getline gives no empty piece after a final comma. For "a,b," the loop yields a and b, and
    // this adds the empty third; empty text yields no pieces.
    if (!text.empty() && text.back() == ',') pieces.emplace_back();
    return pieces;
}

} // namespace

Ref<MoreGame> MoreGame::instance;
std::vector<std::string> MoreGame::MoreGameLinks;
std::vector<std::shared_ptr<Texture>> MoreGame::moreGameImage;

void MoreGame::reflect(Reflection<MoreGame>& r) {
    r.field("moreGameLoadingTime", &MoreGame::moreGameLoadingTime).method("DownloadImages", &MoreGame::DownloadImages);
}
SH_REFLECT(MoreGame);

void MoreGame::awake() {
    Object::dontDestroyOnLoad(&gameObject());
    instance = this;
}

void MoreGame::start() {
    if (auto* connector = getComponent<SpreadsheetConnector>()) connector->connect(storeMoreGamesRows);
    invoke("DownloadImages", static_cast<float>(moreGameLoadingTime));
}

void MoreGame::DownloadImages() {
    const std::string links = Settings::getString(MoreGameLink);
    if (!links.empty()) MoreGameLinks = splitAtCommas(links);
    const std::string images = Settings::getString(MoreGameImageLink);
    if (images.empty()) return;
    const std::vector<std::string> addresses = splitAtCommas(images);
    // Retires downloads still running from an earlier call, whose indexes belong to the old list.
    ++round_;
    // All slots exist before the first download starts, since pictures may finish in any order.
    moreGameImage.assign(addresses.size(), nullptr);
    for (std::size_t i = 0; i < addresses.size(); ++i) startSequence(loadBgImage(addresses[i], static_cast<int>(i)));
}

Sequence MoreGame::loadBgImage(std::string imgURL, int index) {
    Log::info("ImageURL:" + imgURL);
    // Copied before the wait: a picture requested in round 1 that arrives in round 2 fails the
    // comparison below and is dropped.
    const unsigned round = round_;
    const WebDownload download = WebDownload::texture(imgURL);
    co_await download;
    if (!download.succeeded()) {
        // The slot stays empty: a failed or unreadable picture is no picture.
        Log::error("more games: the picture " + addressForLog(imgURL) + " did not download: " + download.error());
        co_return;
    }
    if (round == round_ && index >= 0 && static_cast<std::size_t>(index) < moreGameImage.size())
        moreGameImage[static_cast<std::size_t>(index)] = download.bodyTexture();
}

} // namespace sh
