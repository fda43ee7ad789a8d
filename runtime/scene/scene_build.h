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
    // A file from disk (its path is used in messages), an already parsed document, or text
    // that has not touched the disk (the fuzzer, tests, generated scenes).
    static std::unique_ptr<SceneBuild> fromFile(std::string filePath);
    static std::unique_ptr<SceneBuild> fromDocument(std::shared_ptr<const TemplateDocument> doc);
    static std::unique_ptr<SceneBuild> fromText(std::string path, std::string text);
    virtual ~SceneBuild() = default;

    // One slice of the work, about `budget` objects; true once finished (ok or failed).
    // Reading, creating objects, writing fields and building assets each take at least one
    // slice, so progress() takes several distinct values even for a small file.
    virtual bool step(int budget = 500) = 0;
    bool finish() {
        while (!step()) {
        }
        return !failed();
    }
    virtual float progress() const = 0; // 0..1, never falling; 1 once finished
    virtual bool failed() const = 0;
    // The one message of a failed build: "<file>: <JSON pointer>: <what is wrong>".
    virtual const std::string& error() const = 0;
    // The dormant roots of a successful build, in file order; empty otherwise. A failed build
    // has already freed everything it made.
    virtual std::vector<std::unique_ptr<GameObject>> takeRoots() = 0;
};

} // namespace sh
