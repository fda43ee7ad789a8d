#pragma once
// Persistent key-value settings that survive between runs: integer, float and text values,
// each stored with its type. Reading a key that is absent, or stored with another type,
// gives the default. Every write is committed before the call returns; natively that commit is
// on the disk, in the browser it is saved once the data folder's copy to IndexedDB is done
// (the store then counts it durable), so nothing may show a save as done before that.
#include <cstdint>
#include <string>
#include <string_view>

namespace sh {

struct Settings {
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});

    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Writes need no flush (natively they are durable when they return); save() exists for
    // callers that flush explicitly after a run of writes, and checkpoints the journal.
    static void save();

    // Goes up by one on every write, delete or change of store. Whatever applies a setting
    // (volumes, language, bindings) compares it once a frame and reads again only when it moved,
    // so a settings screen needs to tell nobody what it changed.
    static std::uint64_t changeCount();

    // The folder the store keeps its file in (the game's data folder); empty when the settings
    // live in memory only and are gone at exit.
    static std::string folder();
};

} // namespace sh
