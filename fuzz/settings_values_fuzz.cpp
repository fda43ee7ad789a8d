// Feeds arbitrary bytes to the settings store as what a settings file holds, then reads every
// key back with each typed reader and writes it again. The first byte picks the shape: odd,
// the rest is the database file itself (a damaged one is moved aside); even, the rest is rows
// of (type, storage kind, value), so values of every kind SQLite keeps sit under every type
// number, as a file edited from outside can have them. Any outcome is fine but a crash, a
// sanitizer report, a leak or a write that does not read back.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path dataDir;

struct Reader {
    const std::uint8_t* at;
    std::size_t left;
    bool empty() const { return left == 0; }
    std::uint8_t byte() {
        if (!left) return 0;
        --left;
        return *at++;
    }
    std::string bytes(std::size_t n) {
        n = std::min(n, left);
        std::string out(reinterpret_cast<const char*>(at), n);
        at += n;
        left -= n;
        return out;
    }
};

int writeRows(const fs::path& file, Reader in, int& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    for (rows = 0; !in.empty() && rows < 64; ++rows) {
        const std::string key = "k" + std::to_string(rows);
        const int type = static_cast<std::int8_t>(in.byte());
        const int kind = in.byte() % 5;
        const std::string value = in.bytes(in.byte() % 32);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        std::int64_t i = 0;
        double d = 0;
        std::memcpy(&i, value.data(), std::min(value.size(), sizeof i));
        std::memcpy(&d, value.data(), std::min(value.size(), sizeof d));
        switch (kind) {
        case 0: sqlite3_bind_int64(insert, 3, i); break;
        case 1: sqlite3_bind_double(insert, 3, d); break;
        case 2: sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        case 3: sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(insert, 3); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return rows;
}

} // namespace

using namespace sh;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    configureLog(false, "");
    // A memory-backed folder when there is one: every write is committed with a sync.
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    dataDir = (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) / ("shatterhouse-settings-fuzz-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir);
    const fs::path file = dataDir / "settings.sqlite";
    Reader in{data, size};
    int rows = 64; // a raw file may hold any of the keys
    if (in.byte() % 2) {
        const std::string bytes = in.bytes(in.left);
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        writeRows(file, in, rows);
    }
    {
        auto store = SettingsStore::open(dataDir);
        for (int i = 0; i < rows; ++i) {
            const std::string key = "k" + std::to_string(i);
            store->getInt(key, -7);
            const float f = store->getFloat(key, -7.5f);
            (void)std::isnan(f);
            store->getString(key, "fallback");
            if (!store->hasKey(key)) continue;
            // Whatever was there, a value written now reads back as written.
            store->setInt(key, i);
            if (store->getInt(key, -1) != i) __builtin_trap();
            store->setFloat(key, 0.5f);
            if (store->getFloat(key, -1) != 0.5f) __builtin_trap();
            store->setString(key, "v");
            if (store->getString(key) != "v") __builtin_trap();
        }
    }
    fs::remove_all(dataDir, ec);
    return 0;
}
