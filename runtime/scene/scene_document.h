#pragma once
// A parsed scene or template file: its path, for messages, and its JSON. Documents are
// immutable once parsed and shared: Resources caches template files, and every Template
// value and every build that uses one holds it.
#include "platform/engine/resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace sh {

struct TemplateDocument {
    std::string path;
    nlohmann::json json;

    // Null with `why` ("<path>: invalid JSON: line 3, column 7: ...") when the text is not
    // JSON, repeats a key in one object or nests deeper than `maxDepth`.
    static std::shared_ptr<const TemplateDocument> parse(std::string path, std::string_view text, std::string& why);
    // Reads and parses a file; `why` also covers a missing or unreadable file.
    static std::shared_ptr<const TemplateDocument> read(std::string path, std::string& why);

    // Deeper documents are refused, so nothing that walks one can run out of stack.
    static constexpr int maxDepth = 256;
};

// The template file behind a resource path ("Template/UITemplate/ChestTouch"), parsed once and
// cached by file. Null with a complete `why` for a bad path, a missing file, a file that is not
// JSON or one that is not {"template": {...}}.
std::shared_ptr<const TemplateDocument> loadTemplateResource(std::string_view resourcePath, std::string& why);
// Reads any file of that {"template": {...}} shape, uncached (level files).
std::shared_ptr<const TemplateDocument> readTemplateFile(const std::string& file, std::string& why);

} // namespace sh
