/*
 * Turns JSON text, passed in or read from a file, into a shared immutable document, or returns
 * null with a message that starts with the path.
 */
#include "runtime/scene/scene_document.h"

#include "runtime/core/json_text.h"
#include "runtime/core/text_file.h"
#include "runtime/scene/load_error.h"

namespace sh {

std::shared_ptr<const TemplateDocument> TemplateDocument::parse(std::string path, std::string_view text,
                                                                std::string& why) {
    auto doc = std::make_shared<TemplateDocument>();
    doc->path = std::move(path);
    std::string failure;
    if (!parseJsonText(text, doc->json, failure, maxDepth)) {
        why = doc->path + ": " + failure;
        return nullptr;
    }
    return doc;
}

std::shared_ptr<const TemplateDocument> TemplateDocument::read(std::string path, std::string& why) {
    std::string text;
    if (!readTextFile(path, text, why)) {
        // Only read failures get the path here; parse() puts it on its own messages, so neither
        // carries it twice.
        why = path + ": " + why;
        return nullptr;
    }
    return parse(std::move(path), text, why);
}

} // namespace sh
