#pragma once
// The database behind sh::Settings: one SQLite file per data folder, one row per key holding
// the value and its type. Each write is its own committed transaction, so a value that was set
// is still there after the process is killed. Nothing here throws: failures are logged and the
// game carries on with defaults.
#include "runtime/settings/durability_hook.h"

#include <cstdint>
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

    // Every set or delete that committed, counted from 1 since the store was opened; a write
    // that failed or was rolled back counts nothing.
    std::uint64_t committedGeneration() const { return generations_.committed(); }
    // How far the committed writes have reached storage that outlives the run: natively the
    // commit itself, in the browser a finished copy to IndexedDB. Only these count as saved.
    // Never past committed; in memory, nothing is ever saved and this stays 0.
    std::uint64_t durableGeneration() const { return generations_.durable(); }
    // Who says when a commit is durable; open() gives a store with a file the platform's. Set
    // once at start, before the first write (an earlier answer stands, a later commit reaches
    // the new hook only).
    void useDurabilityHook(std::unique_ptr<DurabilityHook> hook);

    // The value under `key` as text whatever its type (floats to nine digits), or empty when
    // absent; for a look from outside the game, such as the browser test.
    std::string textOf(std::string_view key) const;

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
    // A write committed: one more generation, told to the hook.
    void committed();

    // Declared first so the statements are finalized before the connection closes.
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement remove_;
    Statement removeAll_;
    std::filesystem::path file_;
    // The hook points into the counters: declared after them, it is destroyed before them.
    SaveGenerations generations_;
    std::unique_ptr<DurabilityHook> hook_;
};

// The store sh::Settings forwards to. Installing null, or never installing one, leaves the game
// on an in-memory store so settings calls still work. Main thread only.
void useSettingsStore(std::unique_ptr<SettingsStore> store);
SettingsStore& currentSettingsStore();
// Whether the app (or a test) has installed a store; readers that poll every frame ask first,
// so a run without one is not warned about it by them.
bool hasSettingsStore();

} // namespace sh
