#pragma once
// One language's texts: each of the game's own texts (as the scenes, level files and code
// write it, Chinese) mapped to what that language shows instead. A text made with numbers or
// names in it is keyed by its pattern, "{0}", "{1}"... standing for what is filled in.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sh {

class StringTable {
public:
    // False with `why` ("<file>: <JSON pointer>: <what>") when the file is missing, is not JSON,
    // is not an object of texts, or holds an entry that is not a string; the table is then empty,
    // so the game's own texts show.
    bool load(const std::filesystem::path& file, std::string& why);
    bool parse(std::string_view json, const std::string& fileName, std::string& why);

    // The translation of `text`, or null when the table has none.
    const std::string* find(std::string_view text) const;
    std::size_t size() const { return texts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

// `pattern` with each "{N}" replaced by args[N]; a "{N}" with no argument stays as written.
std::string fillPattern(std::string_view pattern, const std::vector<std::string>& args);

} // namespace sh
