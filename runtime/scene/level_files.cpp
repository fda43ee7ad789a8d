// Level files: assets/levels/*.json, then the added folders', each folder in file-name order.
#include "platform/engine/level_files.h"

#include "platform/engine/log.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/scene_document.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace sh {
namespace {

namespace fs = std::filesystem;

struct AddedFolders {
    std::mutex mutex;
    std::vector<fs::path> folders;
};

AddedFolders& added() {
    static AddedFolders a;
    return a;
}

// Regular *.json files straight in `folder`, by name. Sub-folders are left alone, so an author
// can keep drafts or an interior's notes beside the levels.
std::vector<std::string> levelsIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".json" || p.filename().string().starts_with(".")) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        files.push_back(p.string());
    }
    if (ec) Log::error("level files: cannot read " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).filename() < fs::path(b).filename();
    });
    return files;
}

} // namespace

std::vector<std::string> LevelFiles::list() {
    std::vector<std::string> all;
    std::error_code ec;
    if (fs::path shipped = assetsRoot() / "levels"; fs::is_directory(shipped, ec)) all = levelsIn(shipped);
    std::vector<fs::path> folders;
    {
        std::lock_guard lock(added().mutex);
        folders = added().folders;
    }
    for (const fs::path& folder : folders) {
        std::vector<std::string> more = levelsIn(folder);
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

bool LevelFiles::addFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        Log::error("level files: \"" + folder + "\" is not a folder");
        return false;
    }
    fs::path canonical = fs::weakly_canonical(folder, ec);
    if (ec) canonical = folder;
    std::lock_guard lock(added().mutex);
    // The shipped folder, or one added twice, would list every level in it twice.
    if (fs::weakly_canonical(assetsRoot() / "levels", ec) == canonical) return true;
    if (std::find(added().folders.begin(), added().folders.end(), canonical) == added().folders.end())
        added().folders.push_back(canonical);
    return true;
}

void LevelFiles::clearAddedFolders() {
    std::lock_guard lock(added().mutex);
    added().folders.clear();
}

Template LevelFiles::load(const std::string& file) {
    std::string why;
    auto doc = readTemplateFile(file, why);
    if (!doc) {
        Log::error(why);
        return {};
    }
    return Template(file, std::move(doc));
}

} // namespace sh
