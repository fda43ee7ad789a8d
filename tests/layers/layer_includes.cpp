/*
 * Walks the layer folders under a source root, reads their source files line by line and returns a
 * message for each include a layer may not have. The table in rules() drives it:
 * layerIncludeFaults() takes one rule at a time, collects and sorts that layer's files, hands
 * their lines to includeOn(), and passes each include found to fault(), whose empty answer means
 * allowed. It works on the text alone and runs no preprocessor, so an include inside an inactive
 * #if counts too. Calls share nothing but constant tables.
 */
#include "tests/layers/layer_includes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>

namespace sh::testing {
namespace {

// A layer gets no implicit right to its own folder, so `sees` has to list that as well. The views
// point at string literals, which live as long as the program.
struct LayerRule {
    // Bare name without a slash: it is joined to the root to find the directory, and fault() adds
    // the slash for its messages.
    std::string_view folder;
    std::vector<std::string_view> sees; // folders of ours it may include, each with its slash
    bool anyLibrary = false;            // any library header, and includes spelled by a macro
};

// Built on the first call and shared after that. The order here is also the order in which layers
// are reported.
const std::vector<LayerRule>& rules() {
    static const std::vector<LayerRule> all{
        {"platform", {"platform/"}},
        {"game", {"game/", "platform/"}},
        {"kit", {"kit/", "game/", "platform/"}},
        {"content", {"content/", "platform/"}},
        {"runtime", {"runtime/", "platform/"}, true},
    };
    return all;
}

// An include starting with one of these names a header of ours, whichever brackets it uses.
constexpr std::array<std::string_view, 10> projectFolders{"app/", "bench/",    "content/", "fuzz/",  "game/",
                                                          "kit/", "platform/", "runtime/", "tests/", "tools/"};

// Exact match on the name between the brackets. C headers spelled with .h, such as stdint.h, are
// not in the set, so a layer without `anyLibrary` is refused them. A standard header missing here
// is reported as a library until it is added.
bool standardHeader(std::string_view name) {
    static const std::set<std::string_view> names{"algorithm",
                                                  "any",
                                                  "array",
                                                  "atomic",
                                                  "barrier",
                                                  "bit",
                                                  "bitset",
                                                  "cassert",
                                                  "cctype",
                                                  "cerrno",
                                                  "cfenv",
                                                  "cfloat",
                                                  "charconv",
                                                  "chrono",
                                                  "cinttypes",
                                                  "climits",
                                                  "clocale",
                                                  "cmath",
                                                  "codecvt",
                                                  "compare",
                                                  "complex",
                                                  "concepts",
                                                  "condition_variable",
                                                  "coroutine",
                                                  "csetjmp",
                                                  "csignal",
                                                  "cstdarg",
                                                  "cstddef",
                                                  "cstdint",
                                                  "cstdio",
                                                  "cstdlib",
                                                  "cstring",
                                                  "ctime",
                                                  "cuchar",
                                                  "cwchar",
                                                  "cwctype",
                                                  "deque",
                                                  "exception",
                                                  "execution",
                                                  "expected",
                                                  "filesystem",
                                                  "format",
                                                  "forward_list",
                                                  "fstream",
                                                  "functional",
                                                  "future",
                                                  "initializer_list",
                                                  "iomanip",
                                                  "ios",
                                                  "iosfwd",
                                                  "iostream",
                                                  "istream",
                                                  "iterator",
                                                  "latch",
                                                  "limits",
                                                  "list",
                                                  "locale",
                                                  "map",
                                                  "memory",
                                                  "memory_resource",
                                                  "mutex",
                                                  "new",
                                                  "numbers",
                                                  "numeric",
                                                  "optional",
                                                  "ostream",
                                                  "queue",
                                                  "random",
                                                  "ranges",
                                                  "ratio",
                                                  "regex",
                                                  "scoped_allocator",
                                                  "semaphore",
                                                  "set",
                                                  "shared_mutex",
                                                  "source_location",
                                                  "span",
                                                  "sstream",
                                                  "stack",
                                                  "stdexcept",
                                                  "stop_token",
                                                  "streambuf",
                                                  "string",
                                                  "string_view",
                                                  "syncstream",
                                                  "system_error",
                                                  "thread",
                                                  "tuple",
                                                  "type_traits",
                                                  "typeindex",
                                                  "typeinfo",
                                                  "unordered_map",
                                                  "unordered_set",
                                                  "utility",
                                                  "valarray",
                                                  "variant",
                                                  "vector",
                                                  "version"};
    return names.contains(name);
}

// substr() clamps its length, so an `s` shorter than the prefix just compares unequal. The folder
// prefixes passed in end in a slash, which keeps "kitchen/a.h" from matching "kit/".
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Holds copies rather than views, so it does not depend on the line buffer that the next getline()
// overwrites.
struct Include {
    std::string spelled; // as written: "a/b.h", <a/b.h>, or the macro's name
    std::string path;    // between the brackets; empty for a macro
};

// The include on this line, if it is one; a line commented out is not.
std::optional<Include> includeOn(std::string_view line) {
    // Captures `line` by reference because it shortens the function's own view. The preprocessor
    // allows blanks before the #, after it and after the word, hence three calls: "  #  include"
    // is read like "#include".
    auto skipSpace = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpace();
    // A line commented out with // stops here, since its first character is a slash.
    if (!startsWith(line, "#")) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!startsWith(line, "include")) return std::nullopt;
    // 7 is the length of "include".
    line.remove_prefix(7);
    skipSpace();
    if (line.empty()) return std::nullopt;
    const char open = line.front();
    if (open == '"' || open == '<') {
        const char close = open == '"' ? '"' : '>';
        // The search starts at 1 to step over the opening mark, which for a quoted name is the
        // same character as the closing one. For "a/b.h" in quotes `end` is 6: `spelled` takes 7
        // characters with both quotes, `path` the 5 between them. Whatever follows, such as a
        // trailing comment, is dropped.
        const auto end = line.find(close, 1);
        if (end == std::string_view::npos) return std::nullopt;
        return Include{std::string(line.substr(0, end + 1)), std::string(line.substr(1, end - 1))};
    }
    // A macro's name runs to the first blank or slash, so a comment right behind it is cut off.
    // With neither present `end` is npos and substr() takes the rest of the line. The empty path
    // is what tells fault() this is a macro.
    const auto end = line.find_first_of(" \t/");
    return Include{std::string(line.substr(0, end)), {}};
}

std::string seenList(const LayerRule& rule) {
    std::string list;
    // The separator is chosen before the folder is appended, so the first entry gets none: the
    // game rule gives "game/, platform/".
    for (std::string_view folder : rule.sees) list += (list.empty() ? "" : ", ") + std::string(folder);
    return list;
}

// Why `layer` may not have this include; empty when it may.
std::string fault(const LayerRule& rule, const Include& include) {
    const std::string layer = std::string(rule.folder) + "/";
    const std::string head = "includes " + include.spelled + ": ";
    // Macros are settled first because the checks below need a path to look at.
    if (include.path.empty()) return rule.anyLibrary ? "" : head + layer + " names its headers, never a macro";
    // Must come before the prefix tests: "platform/../runtime/a.h" starts with "platform/" and
    // would otherwise pass for a game file. It binds every layer, `anyLibrary` or not.
    if (include.path.find("..") != std::string::npos) return head + "a path out of the include root";
    const bool ours = std::any_of(projectFolders.begin(), projectFolders.end(),
                                  [&](std::string_view folder) { return startsWith(include.path, folder); });
    // One of our own headers is decided here for good and never reaches the library test. That is
    // why runtime/, which may use any library, is still refused "game/level/level.h".
    if (ours) {
        const bool seen = std::any_of(rule.sees.begin(), rule.sees.end(),
                                      [&](std::string_view folder) { return startsWith(include.path, folder); });
        return seen ? "" : head + layer + " sees only " + seenList(rule);
    }
    // What remains counts as a library. A quoted name relative to the including file, such as
    // "peek.h", also lands here, as it starts with no project folder.
    if (rule.anyLibrary || standardHeader(include.path) || startsWith(include.path, "glm/")) return "";
    return head + layer + " sees no library but the standard one and GLM";
}

// The comparison is case-sensitive, and files with other extensions are not read at all.
bool sourceFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

} // namespace

// Faults are grouped by layer in the order of rules(), then sorted by path, then by line, so
// platform/ faults come before content/ ones.
std::vector<std::string> layerIncludeFaults(const std::filesystem::path& root) {
    std::vector<std::string> faults;
    for (const LayerRule& rule : rules()) {
        const std::filesystem::path folder = root / rule.folder;
        // A layer without a directory is skipped, since iterating over a missing one would throw.
        // This lets a root hold just some of the layers, as the tests' roots do.
        if (!std::filesystem::is_directory(folder)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && sourceFile(entry.path())) files.push_back(entry.path());
        // Directory iteration has no specified order; sorting makes the report the same on every
        // run and machine.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            // The count goes up in the loop header, so lines skipped by `continue` are counted too
            // and the number matches an editor's, starting at 1.
            for (int number = 1; std::getline(in, line); ++number) {
                const auto include = includeOn(line);
                if (!include) continue;
                // The path is made relative by its text, without touching the disk, and written
                // with forward slashes on every platform, so messages compare equal everywhere.
                if (std::string why = fault(rule, *include); !why.empty())
                    faults.push_back(file.lexically_relative(root).generic_string() + ":" + std::to_string(number) +
                                     ": " + why);
            }
        }
    }
    return faults;
}

} // namespace sh::testing
