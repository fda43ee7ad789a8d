#pragma once
// The cloud spreadsheet connector: a component that asks its web service for the rows of one
// worksheet and hands them, as JSON row objects, to whoever connected it. The service's
// address, the spreadsheet id, the worksheet, the password and the waiting limit are settings
// (spreadsheet.address, .spreadsheetId, .worksheet, .password, .timeoutSeconds); the password
// never reaches the log. A failed or malformed fetch is one error line and no rows.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/web.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sh {

// One row: its keys and their values as text (a number or a truth value in the sheet is
// written as JSON writes it; a null or nested value is left out).
using SpreadsheetRow = std::map<std::string, std::string>;

class SpreadsheetConnector final : public Behaviour {
public:
    using RowsHandler = std::function<void(const std::vector<SpreadsheetRow>& rows)>;

    // Starts the fetch; `onRows` runs on the main thread once it has succeeded. A fetch still
    // under way is replaced. Nothing runs once this component has gone.
    void connect(RowsHandler onRows);
    bool fetching() const { return bool(download_); }

    void update() override;

    static void reflect(Reflection<SpreadsheetConnector>& r);

private:
    WebDownload download_; // the fetch under way, polled each frame
    RowsHandler onRows_;
    std::string address_; // where the fetch under way went, without its query, for log lines
};

} // namespace sh
