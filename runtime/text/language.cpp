#include "runtime/text/language.h"

#include "platform/engine/log.h"
#include "platform/settings.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/text/string_table.h"
#include "runtime/text/utf8.h"

#include <map>
#include <memory>
#include <set>

namespace sh {

namespace {

struct State {
    std::filesystem::path folder;
    bool polled = false;
    std::uint64_t seenChanges = 0;
    std::string code;
    const StringTable* table = nullptr;
    std::uint64_t generation = 1;
    // Every table asked for, read once: a language whose file is broken stays empty until the
    // folder changes, so its one error is not repeated each time it is chosen again.
    std::map<std::string, std::unique_ptr<StringTable>, std::less<>> tables;
    std::set<std::pair<std::string, std::string>, std::less<>> reportedMissing;
};

State& state() {
    static State& s = *new State(); // read by labels drawn while the program exits
    return s;
}

// Codes name files, so only letters, digits, '-' and '_' make one.
bool validCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

const StringTable* tableFor(State& s, const std::string& code) {
    if (auto it = s.tables.find(code); it != s.tables.end()) return it->second.get();
    auto table = std::make_unique<StringTable>();
    if (!validCode(code)) {
        Log::error("language: \"" + code + "\" is not a language code; the game's own texts are shown");
    } else {
        const std::filesystem::path folder = s.folder.empty() ? assetsRoot() / "lang" : s.folder;
        std::string why;
        if (!table->load(folder / (code + ".json"), why))
            Log::error("language: " + why + "; the game's own texts are shown");
        else
            Log::info("language: " + code + ", " + std::to_string(table->size()) + " texts");
    }
    return s.tables.emplace(code, std::move(table)).first->second.get();
}

// Only texts with Chinese (or other wide) characters in them are the game's words; numbers,
// percentages and times show as they are in every language.
bool needsTranslation(std::string_view text) {
    bool wide = false;
    for (unsigned char c : text)
        if (c >= 0x80) wide = true;
    if (!wide) return false;
    for (char32_t cp : decodeUtf8(text))
        if (cp >= 0x2E80 && cp != replacementCharacter) return true;
    return false;
}

void apply(State& s, std::string code) {
    if (code == "zh") code.clear();
    if (code == s.code) return;
    s.code = code;
    s.table = code.empty() ? nullptr : tableFor(s, code);
    ++s.generation;
}

} // namespace

void Language::refresh() {
    State& s = state();
    const std::uint64_t changes = Settings::changeCount();
    if (s.polled && changes == s.seenChanges) return;
    s.polled = true;
    s.seenChanges = changes;
    apply(s, Settings::getString("Language"));
}

const std::string& Language::code() { return state().code; }

std::uint64_t Language::generation() { return state().generation; }

std::string Language::shown(std::string_view text) {
    State& s = state();
    // A table that failed to read is empty and has said so once already.
    if (!s.table || s.table->size() == 0 || !needsTranslation(text)) return std::string(text);
    if (const std::string* t = s.table->find(text)) return *t;
    if (s.reportedMissing.emplace(s.code, std::string(text)).second)
        Log::warning("language " + s.code + ": no text for \"" + std::string(text) + "\"; shown as it is");
    return std::string(text);
}

std::string Language::shown(std::string_view pattern, const std::vector<std::string>& args) {
    std::vector<std::string> shownArgs;
    shownArgs.reserve(args.size());
    for (const std::string& a : args) shownArgs.push_back(shown(a));
    return fillPattern(shown(pattern), shownArgs);
}

void Language::setTableFolder(std::filesystem::path folder) {
    State& s = state();
    s.folder = std::move(folder);
    s.tables.clear();
    s.reportedMissing.clear();
    s.table = nullptr;
    s.code.clear();
    s.polled = false;
    ++s.generation;
}

} // namespace sh
