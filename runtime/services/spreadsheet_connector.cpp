/*
 * Fetches one worksheet over the web and hands its rows to a callback. connect() builds the
 * request from the configuration and starts the download; update() polls it and, once it is done,
 * parses the body and calls the handler. If the fetch or the parsing fails, the error is logged
 * and the handler is not called.
 */
#include "platform/spreadsheet.h"

#include "platform/engine/log.h"
#include "platform/web.h"
#include "runtime/core/config.h"
#include "runtime/services/spreadsheet_rows.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace sh {
namespace {

std::string queryEscaped(const std::string& value) {
    std::string out;
    // The bytes are read as unsigned because isalnum is undefined for negative values. Letters,
    // digits and - _ . ~ pass unchanged; a space becomes %20.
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
    // An address that already has a query is extended with & instead of starting a second one with
    // ?.
    const std::string url = address + (address.find('?') == std::string::npos ? "?" : "&") +
                            "ssid=" + queryEscaped(Config::getString("spreadsheet.spreadsheetId")) +
                            "&sheet=" + queryEscaped(sheet) +
                            "&pass=" + queryEscaped(Config::getString("spreadsheet.password")) + "&action=GetData";
    const double timeout = Config::getNumber("spreadsheet.timeoutSeconds", 8, 0, maxServiceSeconds);
    // Never the query: it carries the password.
    address_ = addressForLog(address);
    Log::info("spreadsheet: fetching worksheet \"" + sheet + "\" from " + address_);
    // A timeout of 0 does not mean unlimited: it falls back to 8 seconds.
    download_ = WebDownload::text(url, timeout > 0 ? timeout : 8);
    onRows_ = std::move(onRows);
}

void SpreadsheetConnector::update() {
    if (!download_.isDone()) return;
    // Both members are emptied before the handler runs, so one download is handled once and the
    // handler may call connect() again.
    const WebDownload done = std::exchange(download_, {});
    const RowsHandler onRows = std::exchange(onRows_, {});
    if (!done.succeeded()) {
        Log::error("spreadsheet: the fetch from " + address_ + " failed: " + done.error());
        return;
    }
    std::string why;
    const auto rows = parseSpreadsheetRows(done.bodyText(), why);
    if (!rows) {
        Log::error("spreadsheet: " + why + ", from " + address_);
        return;
    }
    if (onRows) onRows(*rows);
}

} // namespace sh
