#include "platform/settings.h"

#include "platform/engine/log.h"
#include "runtime/settings/settings_store.h"

#include <atomic>

namespace sh {
namespace {

std::unique_ptr<SettingsStore>& installed() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Settings are read and written on the main thread; the atomic only keeps a stray reader on
// another thread (a loader) from seeing a torn value.
std::atomic<std::uint64_t> changes{0};
void changed() { changes.fetch_add(1, std::memory_order_relaxed); }

} // namespace

void useSettingsStore(std::unique_ptr<SettingsStore> store) {
    installed() = std::move(store);
    changed();
}

bool settingsStoreInstalled() { return installed() != nullptr; }

SettingsStore& currentSettingsStore() {
    auto& store = installed();
    if (!store) {
        // Settings read before the app installed its store: keep going, but say so, since
        // anything written now is lost at exit.
        Log::warning("settings: no settings store installed; using in-memory settings for now");
        store = SettingsStore::openInMemory();
    }
    return *store;
}

int Settings::getInt(std::string_view key, int defaultValue) {
    return currentSettingsStore().getInt(key, defaultValue);
}

float Settings::getFloat(std::string_view key, float defaultValue) {
    return currentSettingsStore().getFloat(key, defaultValue);
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    return currentSettingsStore().getString(key, defaultValue);
}

void Settings::setInt(std::string_view key, int value) {
    currentSettingsStore().setInt(key, value);
    changed();
}
void Settings::setFloat(std::string_view key, float value) {
    currentSettingsStore().setFloat(key, value);
    changed();
}
void Settings::setString(std::string_view key, std::string_view value) {
    currentSettingsStore().setString(key, value);
    changed();
}

bool Settings::hasKey(std::string_view key) { return currentSettingsStore().hasKey(key); }
void Settings::deleteKey(std::string_view key) {
    currentSettingsStore().deleteKey(key);
    changed();
}
void Settings::deleteAll() {
    currentSettingsStore().deleteAll();
    changed();
}
std::uint64_t Settings::changeCount() { return changes.load(std::memory_order_relaxed); }
void Settings::save() { currentSettingsStore().save(); }

} // namespace sh
