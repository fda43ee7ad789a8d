// In the browser the data folder is emscripten's IDBFS: a folder in memory that reaches
// IndexedDB only when FS.syncfs(false) copies it there. The store's fsync'd commit is therefore
// not yet a save: a write counts as saved once a copy started after its commit has called back.
// The page reads the two generations (and a stored value) to tell a test what is saved.
// Natively this file compiles empty.
#ifdef __EMSCRIPTEN__

#include "platform/engine/log.h"
#include "runtime/settings/durability_hook.h"
#include "runtime/settings/settings_store.h"
#include "runtime/settings/sync_coalescer.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

extern "C" void sh_idbfs_synced(int owner, int failed);

// clang-format off
// A copy skips every file whose time stamp equals the one it stored last (IDBFS compares the two
// to the millisecond), and a write in the very millisecond a copy read the file keeps that
// stamp: the next copy would skip it and still call back, and the write would count as saved
// without being in IndexedDB. So before each copy every file written since the last good copy
// began is stamped one past any time a copy can have stored. Files older than that were read
// by that copy as they still are.
EM_JS(void, sh_idbfs_opened, (), {
    if (!Module.shCopies) Module.shCopies = {since: Date.now(), highest: 0};
});

// One copy of every IndexedDB folder mounted. The copy reads the files after its own lookups,
// so it holds at least what was committed when it started; its callback names the hook that
// started it, so a copy begun for a store that is gone is not credited to the next one.
// IDBFS reports failures as Error objects, errno errors or plain strings.
EM_JS(void, sh_idbfs_start, (int owner, char* why, int whySize), {
    var copies = Module.shCopies;
    var started = Date.now();
    var highest = Math.max(copies.highest, started);
    var touched = [];
    var walk = function(path) {
        FS.readdir(path).forEach(function(name) {
            if (name === "." || name === "..") return;
            var child = (path === "/" ? "" : path) + "/" + name;
            var node = FS.lookupPath(child).node;
            if (FS.isDir(node.mode)) return walk(child);
            if (!FS.isFile(node.mode)) return;
            highest = Math.max(highest, node.timestamp);
            if (node.timestamp >= copies.since) touched.push(child);
        });
    };
    var folders = 0;
    FS.getMounts(FS.root.mount).forEach(function(mount) {
        if (mount.type.syncfs) walk(mount.mountpoint), folders++;
    });
    // With nothing mounted there, syncfs would call back at once and a reload keep nothing.
    if (!folders) {
        stringToUTF8("no folder is kept in IndexedDB", why, whySize);
        return _sh_idbfs_synced(owner, 1);
    }
    copies.highest = highest + 1;
    touched.forEach(function(path) { FS.utime(path, copies.highest, copies.highest); });
    FS.syncfs(false, function(err) {
        if (err)
            stringToUTF8(String((err && err.message) || err), why, whySize);
        else
            copies.since = Math.max(copies.since, started);
        _sh_idbfs_synced(owner, err ? 1 : 0);
    });
});
// clang-format on

namespace sh {
namespace {

char failureText[256];

class IdbfsSync;
IdbfsSync* current = nullptr;
int lastOwner = 0;

class IdbfsSync final : public DurabilityHook {
public:
    IdbfsSync() : owner_(++lastOwner) {
        current = this;
        sh_idbfs_opened();
    }
    ~IdbfsSync() override {
        if (current == this) current = nullptr;
    }
    IdbfsSync(const IdbfsSync&) = delete;
    IdbfsSync& operator=(const IdbfsSync&) = delete;

    void committed(std::uint64_t generation) override {
        if (copies_.committed(generation)) start();
    }

    void finished(int owner, bool ok) {
        if (owner != owner_) return;
        const SyncCoalescer::Finished done = copies_.finished(ok);
        if (done.reportFailure)
            Log::error(std::string("settings: cannot copy the saved progress to the browser's storage (") +
                       failureText + "); it counts as saved once a later copy succeeds");
        if (done.recovered) Log::info("settings: the saved progress reaches the browser's storage again");
        durableUpTo(done.durable);
        if (done.start) start();
    }

private:
    void start() {
        failureText[0] = '\0';
        sh_idbfs_start(owner_, failureText, static_cast<int>(sizeof failureText));
    }

    const int owner_;
    SyncCoalescer copies_;
};

} // namespace

std::unique_ptr<DurabilityHook> platformDurabilityHook() { return std::make_unique<IdbfsSync>(); }

} // namespace sh

extern "C" {

EMSCRIPTEN_KEEPALIVE void sh_idbfs_synced(int owner, int failed) {
    if (sh::current) sh::current->finished(owner, failed == 0);
}

// Generations as doubles: JavaScript reads them as numbers, exact far past any run's writes.
EMSCRIPTEN_KEEPALIVE double sh_saves_committed() {
    return sh::hasSettingsStore() ? static_cast<double>(sh::currentSettingsStore().committedGeneration()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double sh_saves_durable() {
    return sh::hasSettingsStore() ? static_cast<double>(sh::currentSettingsStore().durableGeneration()) : 0.0;
}

// The stored value of one key as text, or an empty string; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* sh_setting(const char* key) {
    static std::string text;
    text = key && sh::hasSettingsStore() ? sh::currentSettingsStore().textOf(key) : std::string();
    return text.c_str();
}

} // extern "C"

#endif // __EMSCRIPTEN__
