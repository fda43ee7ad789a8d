/*
 * Turns a JSON text into rows of strings, all or nothing: one bad row discards the whole result.
 */
#include "runtime/services/spreadsheet_rows.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace sh {

std::optional<std::vector<SpreadsheetRow>> parseSpreadsheetRows(const std::string& body, std::string& why) {
    // With exceptions off, malformed text comes back as a discarded value to test for. An empty
    // array is valid and gives zero rows.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        why = "the answer is not JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        why = "the answer is not a JSON array of rows";
        return std::nullopt;
    }
    std::vector<SpreadsheetRow> rows;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& row = doc[i];
        if (!row.is_object()) {
            why = "row " + std::to_string(i) + " is not a JSON object";
            return std::nullopt;
        }
        SpreadsheetRow out;
        for (const auto& [key, value] : row.items()) {
            if (value.is_string())
                out[key] = value.get<std::string>();
            else if (value.is_number() || value.is_boolean())
                out[key] = value.dump();
        }
        // A row whose values were all left out is still added, so positions match the source
        // array.
        rows.push_back(std::move(out));
    }
    return rows;
}

} // namespace sh
