/*
 * Turns one flat JSON object into a map from text to translation, and fills numbered places in
 * patterns. load() reads the file and hands its content to parse(), which collects entries in a
 * separate map and moves them into texts_ once all have passed. fillPattern() needs no table and
 * works on whatever pattern it is given.
 */
#include "runtime/text/string_table.h"

#include "runtime/core/json_text.h"
#include "runtime/core/text_file.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sh {

namespace {

// A table is one flat object; nothing in it nests.
constexpr int maxDepth = 4;

} // namespace

bool StringTable::load(const std::filesystem::path& file, std::string& why) {
    // Cleared before reading, so a failed load leaves no texts from an earlier one.
    texts_.clear();
    std::string text, readWhy;
    if (!readTextFile(file, text, readWhy)) {
        why = file.string() + ": " + readWhy;
        return false;
    }
    return parse(text, file.string(), why);
}

bool StringTable::parse(std::string_view json, const std::string& fileName, std::string& why) {
    texts_.clear();
    nlohmann::json doc;
    std::string parseWhy;
    if (!parseJsonText(json, doc, parseWhy, maxDepth)) {
        why = fileName + ": " + parseWhy;
        return false;
    }
    if (!doc.is_object()) {
        // The root's JSON pointer is empty, hence the two colons in a row.
        why = fileName + ": : expected an object of texts, found " + std::string(jsonValueKind(doc));
        return false;
    }
    // All or nothing: a half-read table would show a mix of languages on one screen.
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> read;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            why = fileName + ": /" + pointerToken(key) + ": expected a string, found " + jsonValueKind(value);
            return false;
        }
        read.emplace(key, value.get<std::string>());
    }
    texts_ = std::move(read);
    return true;
}

const std::string* StringTable::find(std::string_view text) const {
    // The transparent hash and equality let a string_view be looked up without building a string.
    // The pointer returned goes into texts_, so the next load() or parse() ends its life.
    auto it = texts_.find(text);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string fillPattern(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // One to three characters may stand between the braces, so n stays at or below 999 and
            // cannot overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<std::size_t>(pattern[k] - '0');
                }
                if (digits && n < args.size()) {
                    // The argument is not scanned again, so a "{0}" inside it stays literal.
                    out += args[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        // With two arguments, "{1}" is replaced above, while "{2}", "{x}" and "{}" are copied here
        // byte by byte.
        out += pattern[i++];
    }
    return out;
}

} // namespace sh
