// Template files under assets/resources/, and instantiate() for templates and live objects.
#include "platform/engine/resources.h"

#include "platform/engine/log.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/engine_access.h"
#include "runtime/scene/load_error.h"
#include "runtime/scene/object_clone.h"
#include "runtime/scene/scene_build.h"
#include "runtime/scene/scene_document.h"
#include "runtime/scene/world.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace sh {
namespace {

// Resource paths name files below assets/resources/ and nothing else: no way out of the
// folder, and one spelling per file, so the cache cannot hold one file twice.
bool checkResourcePath(std::string_view path, std::string& why) {
    auto bad = [&](const std::string& what) {
        why = "template path \"" + std::string(path) + "\" " + what;
        return false;
    };
    if (path.empty()) return bad("is empty");
    for (char c : path)
        if (static_cast<unsigned char>(c) < ' ') return bad("holds a control character");
    if (path.find('\\') != std::string_view::npos) return bad("uses \"\\\"; resource paths use \"/\"");
    if (path.front() == '/') return bad("is absolute; resource paths are relative to the resources folder");
    std::string_view rest = path;
    // For "props/chair" this checks "props", then "chair". A doubled or trailing slash leaves an
    // empty segment and is refused.
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) return bad("has an empty segment");
        if (segment == "." || segment == "..") return bad("may not hold \".\" or \"..\" segments");
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // The loader appends the extension itself, so "chair.json" would look for "chair.json.json".
    if (path.ends_with(".json")) return bad("names the file with \".json\"; leave it out");
    return true;
}

// The mutex guards the map alone; the documents are const and shared. Nothing here removes an
// entry, so a file edited after its first load keeps its old content for the rest of the run.
struct TemplateCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const TemplateDocument>> byFile;
};

TemplateCache& cache() {
    static TemplateCache c;
    return c;
}

// Gives back one dormant root, or null once the reason is logged.
std::unique_ptr<GameObject> buildFromTemplate(const Template& original) {
    if (!original) {
        Log::error("instantiate: the template is empty" +
                   (original.path().empty() ? std::string() : " (\"" + original.path() + "\" did not load)"));
        return nullptr;
    }
    auto build = SceneBuild::fromDocument(original.document());
    if (!build->finish()) {
        Log::error(build->error());
        return nullptr;
    }
    auto roots = build->takeRoots();
    // A document with "template" makes one root, but one with "objects" makes as many as its array
    // lists, so the count needs checking.
    if (roots.size() != 1) {
        Log::error("instantiate: \"" + original.document()->path + "\" holds " + std::to_string(roots.size()) +
                   " root objects, not one");
        return nullptr;
    }
    return std::move(roots.front());
}

// The pose is in world space, as the caller gives it, and is set before adoption so the
// copy's awake already sees it.
void place(GameObject& o, const Vector3& position, const Quaternion& rotation, GameObject* parent) {
    Transform& t = o.transform();
    // Without a parent, local and world space are the same.
    if (!parent) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        return;
    }
    const Transform& p = parent->transform();
    // Under an unrotated, unscaled parent at (10, 0, 0), a wanted position of (12, 0, 0) becomes
    // the local (2, 0, 0).
    t.setLocalPosition(p.inverseTransformPoint(position));
    // World rotation is the parent's times the local one, so the inverse goes on the left; the
    // order matters for quaternions. With the parent turned 90 degrees about an axis and 120
    // wanted about the same one, the local turn is 30.
    t.setLocalRotation(glm::inverse(p.rotation()) * rotation);
}

GameObject* adopt(std::unique_ptr<GameObject> o, GameObject* parent) {
    // Lets callers hand over a failed build without checking it first.
    if (!o) return nullptr;
    return parent ? EngineAccess::adoptChild(std::move(o), *parent) : EngineAccess::adoptRoot(std::move(o));
}

} // namespace

// Checks the outer shape only: one key, "template", holding an object. Faults further in come to
// light when the document is built.
std::shared_ptr<const TemplateDocument> readTemplateFile(const std::string& file, std::string& why) {
    auto doc = TemplateDocument::read(file, why);
    if (!doc) return nullptr;
    const nlohmann::json& top = doc->json;
    const char* shape = "a template file {\"template\": {...}}";
    if (!top.is_object()) {
        why = file + ": " + expected(shape, top);
        return nullptr;
    }
    if (top.size() != 1 || !top.contains("template")) {
        why = file + ": expected " + shape + (top.contains("objects") ? ", found a scene" : "");
        return nullptr;
    }
    if (const auto& root = top.at("template"); !root.is_object()) {
        why = file + ": /template: " + expected("an object", root);
        return nullptr;
    }
    return doc;
}

// Failures are not cached, so a file that appears later can still be loaded.
std::shared_ptr<const TemplateDocument> loadTemplateResource(std::string_view resourcePath, std::string& why) {
    if (!checkResourcePath(resourcePath, why)) return nullptr;
    std::string file = (assetsRoot() / "resources" / (std::string(resourcePath) + ".json")).string();
    TemplateCache& c = cache();
    {
        // Held for the lookup only, so the file is read without blocking other threads.
        std::lock_guard lock(c.mutex);
        if (auto it = c.byFile.find(file); it != c.byFile.end()) return it->second;
    }
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined is reported as
    // missing too.
    if (!std::filesystem::exists(file, ec)) {
        why = "no template \"" + std::string(resourcePath) + "\" (" + file + " does not exist)";
        return nullptr;
    }
    auto doc = readTemplateFile(file, why);
    if (!doc) return nullptr;
    std::lock_guard lock(c.mutex);
    // Two threads may have read the same file at once. The first to get here wins and the other's
    // document is dropped, so both return the same one; the scene loader counts objects per
    // document address.
    return c.byFile.try_emplace(file, std::move(doc)).first->second;
}

Template Resources::load(std::string_view path) {
    std::string why;
    auto doc = loadTemplateResource(path, why);
    if (!doc) {
        Log::error(why);
        return {};
    }
    return Template(std::string(path), std::move(doc));
}

GameObject* instantiate(const Template& original, GameObject* parent) {
    // Asked first, so nothing is built when there is no world to adopt it.
    if (!requireWorld("instantiate")) return nullptr;
    return adopt(buildFromTemplate(original), parent);
}

GameObject* instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    if (!requireWorld("instantiate")) return nullptr;
    auto o = buildFromTemplate(original);
    // Must come before adopt, and needs the check because a failed build gives null.
    if (o) place(*o, position, rotation, parent);
    return adopt(std::move(o), parent);
}

// The copy keeps the original's local pose, not its place in the world, and does not inherit its
// parent. An original at local (1, 0, 0) under a parent at (10, 0, 0), cloned without a parent,
// stands at (1, 0, 0).
GameObject* instantiate(const GameObject& original, GameObject* parent) {
    if (!requireWorld("instantiate")) return nullptr;
    return adopt(cloneDormant(original), parent);
}

GameObject* instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    if (!requireWorld("instantiate")) return nullptr;
    auto o = cloneDormant(original);
    // Replaces the local position and rotation copied from the original; the copied scale stays.
    place(*o, position, rotation, parent);
    return adopt(std::move(o), parent);
}

} // namespace sh
