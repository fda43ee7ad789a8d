/*
 * Loads a file's bytes unchanged, setting `text` only on success.
 */
#include "runtime/core/text_file.h"

#include <fstream>
#include <sstream>

namespace sh {

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    // For an empty file this sets failbit on `buffer`, not on `in`, so the read still succeeds
    // with empty text.
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        why = "cannot read the file";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

} // namespace sh
