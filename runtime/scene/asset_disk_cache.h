#pragma once
// Generated art and sounds kept on disk between runs, one file per recipe in the data folder's
// cache/, so a second start reads what the first one made. A file is trusted only when its
// header says it holds this recipe, from this generator version, and its payload checksum
// matches; anything else is made afresh and written again. Writes land in a temporary file
// that is then renamed, so a run killed mid-write leaves the old file or none, never half of
// one. A folder that cannot be used turns the cache off with one log line; nothing fails.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sh {

struct AssetDiskCache {
    // Keeps files in `folder` (made when missing) from now on; false, with one warning, when
    // the folder cannot be made or written.
    static bool open(const std::filesystem::path& folder);
    static void close();
    static bool isOpen();
    // Where a recipe's file lives; empty while the cache is closed.
    static std::filesystem::path fileFor(std::string_view kind, std::string_view recipe);

    // The kept asset, or null when there is none to trust (or the kind is never kept).
    static std::shared_ptr<void> read(std::string_view kind, std::string_view recipe, int version);
    static void write(std::string_view kind, std::string_view recipe, int version, const void* asset);
};

} // namespace sh
