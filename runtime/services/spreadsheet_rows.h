#pragma once
// The rows in a spreadsheet service's answer: a JSON array of row objects, each value a string,
// a number or a truth value kept as text (nulls and nested values are left out).
#include "platform/spreadsheet.h"

#include <optional>
#include <string>
#include <vector>

namespace sh {

// The rows, or nothing with `why` when the answer is not a JSON array of objects: a sheet that
// half parses must not half apply.
std::optional<std::vector<SpreadsheetRow>> parseSpreadsheetRows(const std::string& body, std::string& why);

} // namespace sh
