#pragma once
// The database behind sh::Settings: one SQLite file per data folder, one row per key holding
// the value and its type. Each write is its own committed transaction, so a value that was set
// is still there after the process is killed. Nothing here throws: failures are logged and the
// game carries on with defaults.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sh {

class SettingsStore {
public:
    // Opens <dataDir>/settings.sqlite, creating the folders; files it creates are the owner's
    // only (0600). A damaged file is moved aside to settings.sqlite.corrupt-YYYYMMDD-HHMMSS (with
    // its journal files) and a fresh one is started. A file or folder we may only read is read
    // into memory, with one warning that nothing will be saved this run; a file that cannot be
    // opened at all is left as it is and the store lives in memory. Never returns null.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dataDir);
    // Settings that last only as long as the process, for runs without a data folder.
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Absent keys, and keys stored with another type, read as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Copies the write-ahead log into the main file. Writes are durable without it.
    void save();

    // The database file; empty when the store lives in memory.
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return file_.empty(); }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
    enum class Type : int;
    struct Opened;
    // ReadOnlyCopy reads the file once into memory and never writes it.
    enum class Access { ReadWrite, ReadOnlyCopy };

    SettingsStore() = default;
    // An empty path opens in memory.
    static Opened tryOpen(const std::filesystem::path& file, Access access);
    // Steps the lookup: the statement sitting on the key's row, or null when absent or failed.
    sqlite3_stmt* find(std::string_view key) const;
    template <typename BindValue>
    void write(std::string_view key, Type type, BindValue bindValue);
    void logFailure(const std::string& what, int code) const;

    // Declared first so the statements are finalized before the connection closes.
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement remove_;
    Statement removeAll_;
    std::filesystem::path file_;
};

// The store sh::Settings forwards to. Installing null, or never installing one, leaves the game
// on an in-memory store so settings calls still work. Main thread only.
void useSettingsStore(std::unique_ptr<SettingsStore> store);
SettingsStore& currentSettingsStore();
// Whether the app (or a test) has installed a store; readers that poll every frame ask first,
// so a run without one is not warned about it by them.
bool hasSettingsStore();

} // namespace sh
