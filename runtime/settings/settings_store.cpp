#include "runtime/settings/settings_store.h"

#include "platform/engine/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace sh {
namespace fs = std::filesystem;

// Written to the type column, so these numbers are part of the file format.
enum class SettingsStore::Type : int { Int = 1, Float = 2, Text = 3 };

struct SettingsStore::Opened {
    std::unique_ptr<SettingsStore> store;
    std::string problem;
    // The file itself is at fault, so moving it aside and starting fresh will help. Locks,
    // full disks and I/O errors are not: the file is probably fine and worth keeping.
    bool damaged = false;
};

void SettingsStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsStore::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

constexpr std::string_view fileName = "settings.sqlite";
constexpr std::string_view notKept = "using in-memory settings, changes will not be kept after this run";
constexpr std::string_view notSaved = "progress will not be saved this run";

// Long enough to ride out another process briefly holding the write lock, short enough that a
// stuck lock costs a hitch rather than a frozen game.
constexpr int busyTimeoutMs = 100;

// Enough of a quick_check report to see what kind of damage it was.
constexpr std::size_t maxReportedText = 160;

// What SQLite keeps beside a database. They belong to the damaged file and must travel with it:
// left behind, a journal would be replayed into the fresh database.
constexpr std::array<std::string_view, 4> companions{"", "-wal", "-shm", "-journal"};

std::string describe(sqlite3* db, int code) {
    // errmsg carries the detail ("no such column: type") but only describes the latest call.
    const char* text = db && sqlite3_extended_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(text) + " (SQLite code " + std::to_string(code) + ")";
}

bool isDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// A default-constructed string_view has no data pointer, which SQLite would bind as NULL.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// Runs a statement whose first row, if any, is one text column; the row lands in `text`.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        text.assign(chars ? chars : "");
        // quick_check lists every problem in one multi-line row; the log wants one short line.
        std::replace(text.begin(), text.end(), '\n', ' ');
        if (text.size() > maxReportedText) text = text.substr(0, maxReportedText) + "...";
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Resets a shared statement when the call using it ends, so no read transaction stays open
// (it would hold back checkpoints) and the next use starts unbound.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool holds(sqlite3_stmt* row, int type) { return row && sqlite3_column_int(row, 0) == type; }

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name no earlier quarantine is using, for the file or any of its companions; a second
// failure within the same second must not overwrite the first one's evidence.
fs::path freeQuarantineName(const fs::path& file) {
    const std::string base = file.native() + ".corrupt-" + timestamp();
    for (int n = 1;; ++n) {
        fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = std::any_of(companions.begin(), companions.end(), [&](std::string_view suffix) {
            std::error_code ec;
            return fs::exists(fs::symlink_status(withSuffix(candidate, suffix), ec));
        });
        if (!taken) return candidate;
    }
}

// Moves the file and its companions aside under one name. Returns that name, or empty with
// the reason in `problem`.
fs::path quarantine(const fs::path& file, std::string& problem) {
    const fs::path target = freeQuarantineName(file);
    for (std::string_view suffix : companions) {
        const fs::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            problem = "cannot move " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// Progress is the player's own business: files we create are theirs alone, and SQLite gives
// its journal and index the database file's mode. An older file that others could read is
// made private too; one we may not change is left to its owner.
void keepPrivate(const fs::path& file) {
    for (std::string_view suffix : companions) {
        const fs::path path = withSuffix(file, suffix);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0) continue;
        if (::chmod(path.c_str(), info.st_mode & 0700) != 0) {
            // Not ours to change; reading it still works.
        }
    }
}

bool createPrivate(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    ::close(fd);
    return true;
}

// Why we may not write `path`, or empty when we may. Asked of the system rather than read from
// mode bits, so a read-only file system counts and root's right to write anything does too.
std::string whyNotWritable(const fs::path& path) {
    if (::access(path.c_str(), W_OK) == 0) return {};
    return std::strerror(errno);
}

// The URI that reads a database without writing a byte. A journal left by a run that was
// killed holds changes, so it is read through SQLite's shared index; without one the file
// holds everything, and reading it as immutable needs no index file in a folder we may not
// write.
std::string readOnlyUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.native()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    std::error_code ec;
    const bool journal = fs::exists(fs::symlink_status(withSuffix(file, "-wal"), ec));
    return uri + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
}

} // namespace

SettingsStore::~SettingsStore() = default;

SettingsStore::Opened SettingsStore::tryOpen(const fs::path& file, Access access) {
    Opened result;
    std::unique_ptr<SettingsStore> store(new SettingsStore);
    const bool memory = file.empty() || access == Access::ReadOnlyCopy;
    if (!memory) store->file_ = file;
    std::error_code ec;
    const bool existed = !file.empty() && fs::exists(fs::symlink_status(file, ec));
    Db source; // the file a read-only copy is taken from
    auto fail = [&](int code, bool damaged) {
        result.problem = describe(source ? source.get() : store->db_.get(), code);
        result.damaged = existed && damaged;
        return std::move(result);
    };

    // Created by us with the owner's rights only; SQLite's own default would let anyone read.
    if (access == Access::ReadWrite && !file.empty() && !existed && !createPrivate(file)) {
        result.problem = std::string("cannot create it: ") + std::strerror(errno);
        return result;
    }

    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    if (access == Access::ReadOnlyCopy) {
        code = sqlite3_open_v2(readOnlyUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        source.reset(db);
        if (code != SQLITE_OK) return fail(code, isDamage(code));
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);
    }

    // The read-only path checks its source; the copy it then works on is in memory.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (memory ? SQLITE_OPEN_MEMORY : 0);
    code = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &db, flags, nullptr);
    store->db_.reset(db);
    if (code != SQLITE_OK) return fail(code, isDamage(code));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing would otherwise checkpoint and delete the WAL, destroying the very evidence a
    // damaged file is moved aside for. Re-enabled below once the file has passed its checks.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything up to the journal switch leaves an existing file as it was found, so what gets
    // moved aside is the evidence and not something this code rewrote.
    if (sqlite3* checked = source ? source.get() : memory ? nullptr : db) {
        std::string check;
        code = queryText(checked, "PRAGMA quick_check", check);
        if (code != SQLITE_OK) return fail(code, isDamage(code));
        if (check != "ok") {
            result.problem = "quick_check: " + check;
            result.damaged = true;
            return result;
        }
    }
    if (source) {
        sqlite3_backup* copy = sqlite3_backup_init(db, "main", source.get(), "main");
        if (!copy) return fail(sqlite3_extended_errcode(db), false);
        sqlite3_backup_step(copy, -1);
        code = sqlite3_backup_finish(copy);
        if (code != SQLITE_OK) return fail(code, isDamage(code));
        source.reset();
    }

    // No declared type on value, so SQLite keeps whatever was bound: a float stays REAL.
    // Creating is a no-op on a file that has the table, whatever its shape.
    code = sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS settings("
                        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code, isDamage(code));

    const std::pair<Statement*, const char*> statements[] = {
        {&store->select_, "SELECT type, value FROM settings WHERE key = ?1"},
        {&store->upsert_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES (?1, ?2, ?3)"},
        {&store->remove_, "DELETE FROM settings WHERE key = ?1"},
        {&store->removeAll_, "DELETE FROM settings"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        // A plain error here means a settings table of some other shape: not ours to read.
        if (code != SQLITE_OK) return fail(code, isDamage(code) || code == SQLITE_ERROR);
    }

    if (!memory) {
        // WAL makes each commit an append plus one fsync; FULL makes that fsync happen before
        // the commit returns, so an acknowledged write survives a kill or a power cut.
        std::string mode;
        code = queryText(db, "PRAGMA journal_mode=WAL", mode);
        if (code != SQLITE_OK) return fail(code, isDamage(code));
        if (mode != "wal")
            Log::warning("settings: " + file.string() + " runs in journal mode '" + mode + "' rather than WAL");
        code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code, isDamage(code));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A copy read into memory is never saved, so it gets no hook and nothing reads as durable.
    if (!memory) store->useDurabilityHook(platformDurabilityHook());
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::error("settings: cannot create folder " + dataDir.string() + " (" + ec.message() + "); " +
                   std::string(notKept));
        return openInMemory();
    }
    const fs::path file = dataDir / fileName;
    const fs::file_status status = fs::status(file, ec);
    const bool exists = fs::exists(status);
    // Something else under the settings' name is not ours to move or replace.
    if (exists && !fs::is_regular_file(status)) {
        Log::error("settings: cannot open " + file.string() + " (not a regular file); " + std::string(notKept));
        return openInMemory();
    }

    // WAL writes beside the file, so the folder must take new files as well.
    std::string readOnly = whyNotWritable(dataDir);
    if (!readOnly.empty()) readOnly = "the folder " + dataDir.string() + " is read-only: " + readOnly;
    if (readOnly.empty() && exists) {
        readOnly = whyNotWritable(file);
        if (!readOnly.empty()) readOnly = "the file is read-only: " + readOnly;
    }
    if (!readOnly.empty() && !exists) {
        Log::warning("settings: no saved progress in " + dataDir.string() + " and " + readOnly + "; " +
                     std::string(notSaved));
        return openInMemory();
    }
    if (readOnly.empty()) keepPrivate(file);

    Opened first = tryOpen(file, readOnly.empty() ? Access::ReadWrite : Access::ReadOnlyCopy);
    if (first.store) {
        if (!readOnly.empty())
            Log::warning("settings: " + file.string() + " (" + readOnly + "): the saved progress is read, but " +
                         std::string(notSaved));
        return std::move(first.store);
    }
    if (!first.damaged) {
        Log::error("settings: cannot open " + file.string() + " (" + first.problem + "); " + std::string(notKept));
        return openInMemory();
    }

    const std::string damage = "settings: " + file.string() + " is damaged (" + first.problem + ")";
    std::string moveProblem;
    const fs::path moved = quarantine(file, moveProblem);
    if (moved.empty()) {
        Log::error(damage + " and could not be moved aside (" + moveProblem + "); " + std::string(notKept));
        return openInMemory();
    }
    Opened fresh = tryOpen(file, Access::ReadWrite);
    if (!fresh.store) {
        Log::error(damage + "; moved it to " + moved.string() + " but cannot start a fresh one (" + fresh.problem +
                   "); " + std::string(notKept));
        return openInMemory();
    }
    Log::error(damage + "; moved it to " + moved.string() + " and started with fresh settings");
    return std::move(fresh.store);
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    Opened opened = tryOpen({}, Access::ReadWrite);
    if (opened.store) return std::move(opened.store);
    // Only when SQLite cannot even allocate; a store without a database still answers defaults.
    Log::error("settings: cannot create in-memory settings (" + opened.problem +
               "); every setting reads as its default");
    return std::unique_ptr<SettingsStore>(new SettingsStore);
}

sqlite3_stmt* SettingsStore::find(std::string_view key) const {
    sqlite3_stmt* statement = select_.get();
    if (!statement) return nullptr;
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return statement;
    if (code != SQLITE_DONE) logFailure("read '" + std::string(key) + "'", code);
    return nullptr;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    if (!select_) return defaultValue;
    StatementUse use(select_.get());
    sqlite3_stmt* row = find(key);
    if (!holds(row, static_cast<int>(Type::Int)) || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // Only setInt writes this type, so a value out of range was edited in from outside.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    if (!select_) return defaultValue;
    StatementUse use(select_.get());
    sqlite3_stmt* row = find(key);
    if (!holds(row, static_cast<int>(Type::Float))) return defaultValue;
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(row, 1);
        // Converting an out-of-range double to float is undefined; such a value was not ours.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return defaultValue;
        return static_cast<float>(value);
    }
    // SQLite stores a bound NaN as NULL.
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return defaultValue;
    }
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    if (!select_) return std::string(defaultValue);
    StatementUse use(select_.get());
    sqlite3_stmt* row = find(key);
    if (!holds(row, static_cast<int>(Type::Text)) || sqlite3_column_type(row, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const int size = sqlite3_column_bytes(row, 1);
    return chars ? std::string(chars, static_cast<std::size_t>(size)) : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const {
    if (!select_) return false;
    StatementUse use(select_.get());
    return find(key) != nullptr;
}

template <typename BindValue>
void SettingsStore::write(std::string_view key, Type type, BindValue bindValue) {
    sqlite3_stmt* statement = upsert_.get();
    if (!statement) return;
    StatementUse use(statement);
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 2, static_cast<int>(type));
    if (code == SQLITE_OK) code = bindValue(statement);
    // Autocommit: the statement is its own transaction, committed and synced when step returns.
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) committed();
    else logFailure("store '" + std::string(key) + "'", code);
}

void SettingsStore::setInt(std::string_view key, int value) {
    write(key, Type::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

void SettingsStore::setFloat(std::string_view key, float value) {
    // Every float is exactly representable as a double, so the round trip is exact.
    write(key, Type::Float, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, Type::Text, [value](sqlite3_stmt* s) { return bindText(s, 3, value); });
}

void SettingsStore::deleteKey(std::string_view key) {
    sqlite3_stmt* statement = remove_.get();
    if (!statement) return;
    StatementUse use(statement);
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) committed();
    else logFailure("delete '" + std::string(key) + "'", code);
}

void SettingsStore::deleteAll() {
    sqlite3_stmt* statement = removeAll_.get();
    if (!statement) return;
    StatementUse use(statement);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) committed();
    else logFailure("delete all settings", code);
}

void SettingsStore::save() {
    if (!db_ || inMemory()) return;
    // Passive: copies what it can without waiting on readers. The data is already durable in
    // the log, so a partial checkpoint loses nothing.
    const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) logFailure("checkpoint", code);
}

void SettingsStore::committed() {
    const std::uint64_t generation = generations_.commit();
    if (hook_) hook_->committed(generation);
}

void SettingsStore::useDurabilityHook(std::unique_ptr<DurabilityHook> hook) {
    hook_ = std::move(hook);
    if (hook_) hook_->generations_ = &generations_;
}

std::string SettingsStore::textOf(std::string_view key) const {
    if (!select_) return {};
    StatementUse use(select_.get());
    sqlite3_stmt* row = find(key);
    if (!row) return {};
    if (holds(row, static_cast<int>(Type::Float)) && sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        // Nine significant digits give every float back exactly; a stored NaN reads back as NULL.
        if (sqlite3_column_type(row, 1) == SQLITE_NULL) return "nan";
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(row, 1));
        return text;
    }
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(row, 1))) : std::string();
}

void SettingsStore::logFailure(const std::string& what, int code) const {
    const std::string where = inMemory() ? std::string("in-memory settings") : file_.string();
    Log::error("settings: could not " + what + " in " + where + ": " + describe(db_.get(), code));
}

} // namespace sh
