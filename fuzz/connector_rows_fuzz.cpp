// Feeds arbitrary bytes to the spreadsheet connector as the body of the service's answer: the
// rows are read from it and, when it is a sheet, stored as the more-games download stores
// them. Any outcome is fine but a crash, a sanitizer report, a leak or a broken promise of the
// reader: a refused answer says why and stores nothing.
#include "game/menus/more_games_sheet.h"
#include "platform/settings.h"
#include "runtime/core/log_setup.h"
#include "runtime/services/spreadsheet_rows.h"
#include "runtime/settings/settings_store.h"

#include <cstdint>
#include <string>

using namespace sh;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configureLog(false, "");
    useSettingsStore(SettingsStore::openInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Settings::deleteAll();
    std::string why;
    const auto rows = parseSpreadsheetRows(std::string(reinterpret_cast<const char*>(data), size), why);
    if (!rows) {
        if (why.empty() || Settings::hasKey("MoreGamesLinks") || Settings::hasKey("Version")) __builtin_trap();
        return 0;
    }
    storeMoreGamesRows(*rows);
    return 0;
}
