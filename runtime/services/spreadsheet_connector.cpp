#include "platform/spreadsheet.h"

#include "platform/engine/log.h"
#include "platform/web.h"
#include "runtime/core/config.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <utility>
#include <optional>

namespace sh {
namespace {

std::string queryEscaped(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The rows, or nothing when the answer is not a JSON array of objects: a sheet that half
// parses must not half apply.
std::optional<std::vector<SpreadsheetRow>> parseRows(const std::string& body, std::string& why) {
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
        rows.push_back(std::move(out));
    }
    return rows;
}

} // namespace

void SpreadsheetConnector::reflect(Reflection<SpreadsheetConnector>&) {}
SH_REFLECT(SpreadsheetConnector);

void SpreadsheetConnector::connect(RowsHandler onRows) {
    const std::string address = Config::getString("spreadsheet.address");
    const std::string sheet = Config::getString("spreadsheet.worksheet");
    if (address.empty()) {
        Log::info("spreadsheet: no address set (spreadsheet.address); nothing fetched");
        return;
    }
    const std::string url = address + (address.find('?') == std::string::npos ? "?" : "&") +
                            "ssid=" + queryEscaped(Config::getString("spreadsheet.spreadsheetId")) +
                            "&sheet=" + queryEscaped(sheet) +
                            "&pass=" + queryEscaped(Config::getString("spreadsheet.password")) + "&action=GetData";
    const double timeout = Config::getNumber("spreadsheet.timeoutSeconds", 8);
    // Never the query: it carries the password.
    Log::info("spreadsheet: fetching worksheet \"" + sheet + "\" from " + addressForLog(address));
    download_ = WebDownload::text(url, timeout > 0 ? timeout : 8);
    onRows_ = std::move(onRows);
}

void SpreadsheetConnector::update() {
    if (!download_.isDone()) return;
    const WebDownload done = std::exchange(download_, {});
    const RowsHandler onRows = std::exchange(onRows_, {});
    if (!done.succeeded()) {
        Log::error("spreadsheet: the fetch failed: " + done.error());
        return;
    }
    std::string why;
    const auto rows = parseRows(done.bodyText(), why);
    if (!rows) {
        Log::error("spreadsheet: " + why);
        return;
    }
    if (onRows) onRows(*rows);
}

} // namespace sh
