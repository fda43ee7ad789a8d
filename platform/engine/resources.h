#pragma once
// Templates: object trees kept under assets/resources/ and copied into the scene on demand.
#include "platform/engine/game_object.h"
#include "platform/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace sh {

struct TemplateDocument; // the parsed file; the engine's own

class Template {
public:
    Template() = default;
    Template(std::string path, std::shared_ptr<const TemplateDocument> doc)
        : path_(std::move(path)), doc_(std::move(doc)) {}
    explicit operator bool() const { return doc_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<const TemplateDocument>& document() const { return doc_; }

private:
    std::string path_;
    std::shared_ptr<const TemplateDocument> doc_;
};

struct Resources {
    // "Template/UITemplate/ChestTouch" names assets/resources/Template/UITemplate/ChestTouch.json.
    // An empty template, with an error line, when it is missing or malformed.
    static Template load(std::string_view path);
};

// Copies of a template, or of a live object with all its components and fields. References
// inside the copied tree point at the copies. Null, with an error line, on failure.
GameObject* instantiate(const Template& original, GameObject* parent = nullptr);
GameObject* instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);

} // namespace sh
