#pragma once
// What the more-games download keeps from the spreadsheet: the row for this game (or the
// first row when none names it) gives the link list, the image list and the published
// version, stored as settings for the next steps and the next runs.
#include "platform/spreadsheet.h"

#include <vector>

namespace sh {

void storeMoreGamesRows(const std::vector<SpreadsheetRow>& rows);

} // namespace sh
