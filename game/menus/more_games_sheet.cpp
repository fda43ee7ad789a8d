/*
 * Chooses one row and saves its values under the setting keys MoreGame declares. Links and images
 * are saved together or not at all, the version on its own, so a partly filled row leaves earlier
 * values in place.
 */
#include "game/menus/more_games_sheet.h"

#include "platform/application.h"
#include "platform/engine/log.h"
#include "platform/settings.h"

#include <optional>

namespace sh {
namespace {

std::optional<std::string> valueOf(const SpreadsheetRow& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end()) return std::nullopt;
    return it->second;
}

} // namespace

void storeMoreGamesRows(const std::vector<SpreadsheetRow>& rows) {
    Log::info("Lenght count " + std::to_string(rows.size()));
    if (rows.empty()) return;
    const SpreadsheetRow* row = &rows.front();
    const std::string self = Application::identifier();
    for (const SpreadsheetRow& r : rows) {
        // A row without this column gives nullopt, which equals no string, so it is passed over.
        if (valueOf(r, "bundleIdentifier") == self) {
            row = &r;
            Log::info("cubdle identifier " + self);
            break;
        }
    }
    // The column is MoreGamesLink but the setting is MoreGamesLinks; both spellings matter.
    const std::string links = valueOf(*row, "MoreGamesLink").value_or("");
    const std::string images = valueOf(*row, "moreGamesImageLink").value_or("");
    const std::optional<std::string> version = valueOf(*row, "Version");
    if (!links.empty() && !images.empty()) {
        Settings::setString("MoreGamesLinks", links);
        Settings::setString("MoreGameImageLink", images);
    }
    if (version && !version->empty()) Settings::setString("Version", *version);
    Log::info("version " + version.value_or(""));
}

} // namespace sh
