#pragma once
// Builds dormant object trees from a scene or template document, in slices, so a load can be
// spread over frames. Nothing is adopted into the world here.
#include "platform/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace sh {

class SceneBuild {
public:
    static std::unique_ptr<SceneBuild> fromFile(std::string filePath);
    static std::unique_ptr<SceneBuild> fromDocument(std::shared_ptr<const TemplateDocument> doc);
    static std::unique_ptr<SceneBuild> fromText(std::string path, std::string text);
    virtual ~SceneBuild() = default;

    // One slice of the work, about `budget` objects; true once finished (ok or failed).
    virtual bool step(int budget = 500) = 0;
    bool finish() {
        while (!step()) {
        }
        return !failed();
    }
    virtual float progress() const = 0;
    virtual bool failed() const = 0;
    virtual const std::string& error() const = 0;
    virtual std::vector<std::unique_ptr<GameObject>> takeRoots() = 0;
};

} // namespace sh
