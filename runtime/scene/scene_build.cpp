// The scene-file loader: a document becomes dormant objects in four kinds of slices —
// read, create objects (breadth first, so the work splits anywhere), write fields, build
// assets. Fields wait until every object exists, so references may point forwards. The
// first fault ends the build and drops every dormant object it made.
#include "runtime/scene/scene_build.h"

#include "runtime/scene/asset_batch.h"
#include "runtime/scene/engine_access.h"
#include "runtime/scene/field_writer.h"
#include "runtime/scene/load_error.h"
#include "runtime/scene/scene_document.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <unordered_map>

namespace sh {
namespace {

using json = nlohmann::json;

// A template that includes itself is caught by name; a long honest chain is cut off here.
constexpr int maxTemplateNesting = 32;
// Templates can stack object depth beyond any one file's; destroying and activating trees
// recurses, so the total stays bounded.
constexpr int maxObjectDepth = 1000;
// Templates multiply: a few small files that each hold two copies of the next make millions
// of objects. Far above any house we furnish, far below what would stall the game for minutes.
constexpr std::size_t maxObjectsPerLoad = 200000;

// The templates being expanded around an object, innermost first.
struct InstanceChain {
    const TemplateDocument* doc;
    const InstanceChain* outer;
};

struct NodeTask {
    const json* node;
    std::string pointer;
    IdScope* scope;
    GameObject* parent; // null for a root
    const InstanceChain* chain;
    int depth;
};

// Where a set of field values was written: the document whose ids they use, and the JSON
// pointer of the object holding them.
struct FieldSource {
    const IdScope* scope;
    std::string pointer;
};

struct FieldAssign {
    const FieldInfo* field;
    const json* value;
    const FieldSource* source;
};

// Every value one component receives. Overrides replace a template's own value here, before
// anything is written, so each field is written once and asset jobs keep valid addresses.
struct ComponentPlan {
    Component* component;
    const TypeInfo* info;
    std::vector<FieldAssign> assigns;
};

struct OverrideTask {
    GameObject* root;
    const json* overrides;
    std::string pointer;
    const IdScope* scope; // the document holding the instance: override values use its ids
    std::string templatePath;
};

struct KeySlot {
    std::string_view key;
    const json** slot;
};

// Fills the slots from a JSON object's keys; any other key is an error at the object.
void pickKeys(const json& object, std::initializer_list<KeySlot> slots, const std::string& file,
              const std::string& pointer) {
    for (const auto& [key, value] : object.get_ref<const json::object_t&>()) {
        const KeySlot* it = slots.begin();
        while (it != slots.end() && it->key != key) ++it;
        if (it != slots.end()) {
            *it->slot = &value;
            continue;
        }
        std::string known;
        for (std::size_t i = 0; i < slots.size(); ++i)
            known += (i == 0 ? "" : i + 1 == slots.size() ? " or " : ", ") + std::string(slots.begin()[i].key);
        failAt(file, pointer, "unknown key \"" + key + "\" (expected " + known + ")");
    }
}

const std::string& stringAt(const json& v, const std::string& file, const std::string& pointer) {
    if (!v.is_string()) failAt(file, pointer, expected("a string", v));
    return v.get_ref<const std::string&>();
}

bool boolAt(const json& v, const std::string& file, const std::string& pointer) {
    if (!v.is_boolean()) failAt(file, pointer, expected("true or false", v));
    return v.get<bool>();
}

// Counting is cheap (each template file once), so counts are exact; a ceiling far past the limit
// keeps a file of a thousand copies of a thousand copies from overflowing them. Twice the
// ceiling must still fit a size_t, which is 32 bits in the browser build.
constexpr std::size_t countCeiling = std::size_t(1) << (sizeof(std::size_t) >= 8 ? 50 : 30);
std::size_t cappedSum(std::size_t a, std::size_t b) { return std::min(a + std::min(b, countCeiling), countCeiling); }

// The template an instance node names, when it names one that loads; the build reports any
// other when it gets there.
std::shared_ptr<const TemplateDocument> instanceTemplate(const json& node) {
    if (!node.is_object()) return nullptr;
    auto path = node.find("template");
    if (path == node.end() || !path->is_string()) return nullptr;
    std::string why;
    return loadTemplateResource(path->get_ref<const std::string&>(), why);
}

// How many objects a node makes with every template inside it expanded, counted once per
// template file and before anything is built. A template that includes itself, or nests too
// deep, counts as one: the build refuses it when it gets there.
class ObjectCounter {
public:
    // Calls `reached(node, objects)` for each instance among the node and its descendants (not
    // inside templates), in file order, with what it expands to; stops when it returns false.
    template <class Reached>
    std::size_t count(const json& node, int nesting, Reached&& reached) {
        std::size_t total = 0;
        std::vector<const json*> pending{&node};
        while (!pending.empty()) {
            const json* n = pending.back();
            pending.pop_back();
            if (auto doc = instanceTemplate(*n)) {
                const std::size_t objects = templateObjects(*doc, nesting + 1);
                total = cappedSum(total, objects);
                if (!reached(*n, objects, total)) return total;
                continue;
            }
            total = cappedSum(total, 1);
            if (!n->is_object()) continue;
            auto children = n->find("children");
            if (children != n->end() && children->is_array())
                for (auto it = children->rbegin(); it != children->rend(); ++it) pending.push_back(&*it);
        }
        return total;
    }

private:
    std::size_t templateObjects(const TemplateDocument& doc, int nesting) {
        if (auto it = known_.find(&doc); it != known_.end()) return it->second;
        if (nesting > maxTemplateNesting ||
            std::find(expanding_.begin(), expanding_.end(), &doc) != expanding_.end())
            return 1;
        expanding_.push_back(&doc);
        const std::size_t objects =
            count(doc.json.at("template"), nesting, [](const json&, std::size_t, std::size_t) { return true; });
        expanding_.pop_back();
        return known_[&doc] = objects;
    }

    std::unordered_map<const TemplateDocument*, std::size_t> known_;
    std::vector<const TemplateDocument*> expanding_;
};

class Builder final : public SceneBuild {
public:
    Builder(std::string file, std::string text, bool haveText, std::shared_ptr<const TemplateDocument> doc)
        : file_(std::move(file)), text_(std::move(text)), haveText_(haveText), doc_(std::move(doc)) {}

    bool step(int budget) override;
    float progress() const override { return progress_; }
    bool failed() const override { return failed_; }
    const std::string& error() const override { return error_; }
    std::vector<std::unique_ptr<GameObject>> takeRoots() override {
        if (phase_ != Phase::Done || failed_) return {};
        auto roots = std::move(roots_);
        roots_.clear();
        return roots;
    }

private:
    enum class Phase { Read, Create, Fields, Assets, Done };

    void read();
    void create(int budget);
    GameObject* createNode(const NodeTask& task);
    GameObject* createInstance(const NodeTask& task);
    void createComponents(GameObject& o, const json& list, const NodeTask& task);
    void applyTransform(GameObject& o, const json& v, const IdScope& scope, const std::string& pointer);
    void defineId(IdScope& scope, const json& v, const std::string& pointer, GameObject* o, Component* c);
    void mergeOverrides();
    void writeFields(int budget);
    void buildAssets(int budget);
    void fail(std::string message);
    void updateProgress();
    void countObjects(const json& root, const std::string& pointer);

    IdScope* newScope(const TemplateDocument* doc, int depth) {
        scopes_.push_back(std::make_unique<IdScope>());
        scopes_.back()->doc = doc;
        scopes_.back()->depth = depth;
        return scopes_.back().get();
    }
    GameObject* attach(std::unique_ptr<GameObject> owned, GameObject* parent) {
        GameObject* o = owned.get();
        if (parent)
            EngineAccess::addChildDormant(*parent, std::move(owned));
        else
            roots_.push_back(std::move(owned));
        return o;
    }

    std::string file_;
    std::string text_;
    bool haveText_;
    std::shared_ptr<const TemplateDocument> doc_;
    std::vector<std::shared_ptr<const TemplateDocument>> templates_; // kept alive: tasks point into them

    Phase phase_ = Phase::Read;
    std::vector<std::unique_ptr<IdScope>> scopes_;
    std::deque<InstanceChain> chains_;
    std::deque<FieldSource> sources_;
    std::deque<NodeTask> queue_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ComponentPlan> plans_;
    std::vector<OverrideTask> overrides_;
    std::vector<AssetJob> assets_;
    std::size_t created_ = 0;
    std::size_t total_ = 0; // objects known so far: the document's, plus expanded templates'
    std::size_t nextPlan_ = 0;
    std::size_t nextAsset_ = 0;
    bool merged_ = false;

    float progress_ = 0;
    bool failed_ = false;
    std::string error_;
};

bool Builder::step(int budget) {
    if (phase_ == Phase::Done) return true;
    budget = std::max(budget, 1);
    // Each phase takes at least its own slice, so even a small load shows its progress move.
    try {
        switch (phase_) {
        case Phase::Read:
            read();
            phase_ = Phase::Create;
            break;
        case Phase::Create:
            create(budget);
            if (queue_.empty()) phase_ = Phase::Fields;
            break;
        case Phase::Fields:
            if (!merged_) mergeOverrides();
            writeFields(budget);
            if (nextPlan_ == plans_.size()) phase_ = Phase::Assets;
            break;
        case Phase::Assets:
            buildAssets(budget);
            if (nextAsset_ == assets_.size()) phase_ = Phase::Done;
            break;
        case Phase::Done:
            break;
        }
    } catch (const LoadError& e) {
        fail(e.message);
    } catch (const std::exception& e) {
        // A component's constructor or a provider may throw; the load fails like any other.
        fail((doc_ ? doc_->path : file_) + ": " + e.what());
    }
    updateProgress();
    return phase_ == Phase::Done;
}

void Builder::fail(std::string message) {
    failed_ = true;
    error_ = std::move(message);
    queue_.clear();
    plans_.clear();
    overrides_.clear();
    assets_.clear();
    roots_.clear(); // dormant trees: freed without a single lifecycle call
    phase_ = Phase::Done;
}

void Builder::updateProgress() {
    auto part = [](std::size_t done, std::size_t total) {
        return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
    };
    float p = 0;
    switch (phase_) {
    case Phase::Read:
        p = 0;
        break;
    case Phase::Create:
        p = 0.1f + 0.5f * part(created_, std::max(total_, created_ + queue_.size()));
        break;
    case Phase::Fields:
        p = 0.6f + 0.3f * (merged_ ? part(nextPlan_, plans_.size()) : 0.0f);
        break;
    case Phase::Assets:
        p = 0.9f + 0.1f * (assets_.empty() ? 0.0f : part(nextAsset_, assets_.size()));
        break;
    case Phase::Done:
        p = 1;
        break;
    }
    progress_ = std::max(progress_, std::min(p, phase_ == Phase::Done ? 1.0f : 0.999f));
}

// ---- read -----------------------------------------------------------------------------

void Builder::read() {
    if (!doc_) {
        if (!haveText_ && file_.empty()) throw LoadError{"(no document): there is nothing to build"};
        std::string why;
        doc_ = haveText_ ? TemplateDocument::parse(file_, text_, why) : TemplateDocument::read(file_, why);
        std::string().swap(text_);
        if (!doc_) throw LoadError{why};
    }
    const std::string& file = doc_->path;
    const json& top = doc_->json;
    const char* shape = "{\"objects\": [...]} or {\"template\": {...}}";
    if (!top.is_object()) failAt(file, "", expected(shape, top));
    const json* objects = nullptr;
    const json* root = nullptr;
    pickKeys(top, {{"objects", &objects}, {"template", &root}}, file, "");
    if (objects && root) failAt(file, "", "a document holds \"objects\" or \"template\", not both");
    if (!objects && !root) failAt(file, "", std::string("expected ") + shape + ", found an object with neither");

    IdScope* scope = newScope(doc_.get(), 0);
    if (root) {
        chains_.push_back({doc_.get(), nullptr});
        queue_.push_back({root, "/template", scope, nullptr, &chains_.back(), 0});
        countObjects(*root, "/template");
        return;
    }
    if (!objects->is_array()) failAt(file, "/objects", expected("an array of objects", *objects));
    for (std::size_t i = 0; i < objects->size(); ++i) {
        queue_.push_back({&(*objects)[i], "/objects/" + std::to_string(i), scope, nullptr, nullptr, 0});
        countObjects((*objects)[i], "/objects/" + std::to_string(i));
    }
}

// Adds what a root node will make to the load's total, refusing the load at the instance (or
// the object) that takes it past the limit.
void Builder::countObjects(const json& root, const std::string& pointer) {
    const std::string& file = doc_->path;
    ObjectCounter counter;
    const std::size_t before = total_;
    const json* over = nullptr;
    std::size_t overObjects = 0, overTotal = 0;
    const std::size_t objects = counter.count(root, 0, [&](const json& node, std::size_t made, std::size_t sofar) {
        if (cappedSum(before, sofar) <= maxObjectsPerLoad) return true;
        over = &node;
        overObjects = made;
        overTotal = cappedSum(before, sofar);
        return false;
    });
    total_ = cappedSum(before, objects);
    const std::string limit = "one load makes at most " + std::to_string(maxObjectsPerLoad);
    if (over) {
        // The pointer of an instance below a root is only needed in this rare message, so it is
        // looked for here rather than carried through the count.
        std::string at = pointer;
        if (over != &root) {
            std::vector<std::pair<const json*, std::string>> pending{{&root, pointer}};
            while (!pending.empty()) {
                auto [n, p] = pending.back();
                pending.pop_back();
                if (n == over) {
                    at = p;
                    break;
                }
                if (!n->is_object() || n->contains("template")) continue;
                auto children = n->find("children");
                if (children == n->end() || !children->is_array()) continue;
                for (std::size_t i = 0; i < children->size(); ++i)
                    pending.push_back({&(*children)[i], p + "/children/" + std::to_string(i)});
            }
        }
        const std::string name = over->at("template").get<std::string>();
        std::string what = "template \"" + name + "\" makes " + std::to_string(overObjects) + " objects";
        if (overObjects <= maxObjectsPerLoad)
            what += ", which brings this load to " + std::to_string(overTotal);
        failAt(file, at + "/template", what + "; " + limit);
    }
    if (total_ > maxObjectsPerLoad)
        failAt(file, pointer, "this load would make more than " + std::to_string(maxObjectsPerLoad) + " objects; " + limit);
}

// ---- create ---------------------------------------------------------------------------

void Builder::create(int budget) {
    // Breadth first: a parent exists before its children, and each parent's children are
    // created, and so attached, in the order they are written.
    for (int made = 0; made < budget && !queue_.empty(); ++made) {
        NodeTask task = std::move(queue_.front());
        queue_.pop_front();
        createNode(task);
        ++created_;
    }
}

GameObject* Builder::createNode(const NodeTask& t) {
    const std::string& file = t.scope->doc->path;
    const json& node = *t.node;
    if (!node.is_object()) failAt(file, t.pointer, expected("an object", node));
    if (t.depth > maxObjectDepth)
        failAt(file, t.pointer, "objects nested deeper than " + std::to_string(maxObjectDepth) + " levels");
    if (node.contains("template")) return createInstance(t);

    const json *id = nullptr, *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr;
    const json *transform = nullptr, *components = nullptr, *children = nullptr;
    pickKeys(node,
             {{"id", &id},
              {"name", &name},
              {"tag", &tag},
              {"layer", &layer},
              {"active", &active},
              {"transform", &transform},
              {"components", &components},
              {"children", &children}},
             file, t.pointer);

    std::string objectName = name ? stringAt(*name, file, t.pointer + "/name") : "GameObject";
    GameObject* o = attach(EngineAccess::createDormant(std::move(objectName)), t.parent);
    if (id) defineId(*t.scope, *id, t.pointer + "/id", o, nullptr);
    if (tag) o->setTag(stringAt(*tag, file, t.pointer + "/tag"));
    if (layer) {
        std::string at = t.pointer + "/layer";
        int value = 0;
        FieldWriter(*t.scope, assets_).write(&value, describe<int>(), *layer, at);
        if (value < 0 || value > 31) failAt(file, at, "expected a layer 0..31, found " + std::to_string(value));
        o->setLayer(value);
    }
    if (active) EngineAccess::setActiveSelfDormant(*o, boolAt(*active, file, t.pointer + "/active"));
    if (transform) applyTransform(*o, *transform, *t.scope, t.pointer + "/transform");
    if (components) createComponents(*o, *components, t);
    if (children) {
        if (!children->is_array()) failAt(file, t.pointer + "/children", expected("an array of objects", *children));
        for (std::size_t i = 0; i < children->size(); ++i)
            queue_.push_back(
                {&(*children)[i], t.pointer + "/children/" + std::to_string(i), t.scope, o, t.chain, t.depth + 1});
    }
    return o;
}

GameObject* Builder::createInstance(const NodeTask& t) {
    const std::string& file = t.scope->doc->path;
    const json *path = nullptr, *id = nullptr, *name = nullptr, *active = nullptr, *transform = nullptr,
               *overrides = nullptr, *components = nullptr;
    pickKeys(*t.node,
             {{"template", &path},
              {"id", &id},
              {"name", &name},
              {"active", &active},
              {"transform", &transform},
              {"overrides", &overrides},
              {"components", &components}},
             file, t.pointer);
    const std::string at = t.pointer + "/template";
    if (!path->is_string()) failAt(file, at, expected("a template path", *path));
    const std::string& resource = path->get_ref<const std::string&>();
    std::string why;
    std::shared_ptr<const TemplateDocument> doc = loadTemplateResource(resource, why);
    if (!doc) failAt(file, at, why);
    int nesting = 0;
    for (const InstanceChain* c = t.chain; c; c = c->outer, ++nesting)
        if (c->doc->path == doc->path) failAt(file, at, "template \"" + resource + "\" includes itself");
    if (nesting >= maxTemplateNesting)
        failAt(file, at, "templates nested deeper than " + std::to_string(maxTemplateNesting) + " levels");
    if (overrides && !overrides->is_object())
        failAt(file, t.pointer + "/overrides", expected("an object of \"Path#Type\": {fields}", *overrides));

    templates_.push_back(doc);
    chains_.push_back({doc.get(), t.chain});
    IdScope* inner = newScope(doc.get(), t.scope->depth + 1);
    GameObject* root = createNode({&doc->json.at("template"), "/template", inner, t.parent, &chains_.back(), t.depth});

    // The instance's own keys win over what the template says about its root.
    if (id) defineId(*t.scope, *id, t.pointer + "/id", root, nullptr);
    if (name) root->setName(stringAt(*name, file, t.pointer + "/name"));
    if (active) EngineAccess::setActiveSelfDormant(*root, boolAt(*active, file, t.pointer + "/active"));
    if (transform) applyTransform(*root, *transform, *t.scope, t.pointer + "/transform");
    // Components the placing document adds to the copy's root (a prop's authored places),
    // after the template's own.
    if (components) createComponents(*root, *components, t);
    if (overrides && !overrides->empty())
        overrides_.push_back({root, overrides, t.pointer + "/overrides", t.scope, resource});
    return root;
}

void Builder::createComponents(GameObject& o, const json& list, const NodeTask& t) {
    const std::string& file = t.scope->doc->path;
    if (!list.is_array()) failAt(file, t.pointer + "/components", expected("an array of components", list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = t.pointer + "/components/" + std::to_string(i);
        const json& entry = list[i];
        if (!entry.is_object()) failAt(file, at, expected("an object", entry));
        const json *type = nullptr, *id = nullptr, *enabled = nullptr, *fields = nullptr;
        pickKeys(entry, {{"type", &type}, {"id", &id}, {"enabled", &enabled}, {"fields", &fields}}, file, at);
        if (!type) failAt(file, at, "a component needs a \"type\"");
        const std::string& typeName = stringAt(*type, file, at + "/type");
        const TypeInfo* info = TypeRegistry::find(typeName);
        if (!info) failAt(file, at + "/type", "unknown component type \"" + typeName + "\"");
        if (info->type == std::type_index(typeid(Transform)))
            failAt(file, at + "/type", "every object has its Transform already; set it with \"transform\"");
        if (!info->isComponent) failAt(file, at + "/type", "\"" + typeName + "\" is a record type, not a component");
        if (!info->addTo || !info->self)
            failAt(file, at + "/type", "component type \"" + typeName + "\" cannot be created from a file");
        if (fields && !fields->is_object()) failAt(file, at + "/fields", expected("an object of fields", *fields));

        Component* c = info->addTo(o); // dormant: no lifecycle call
        if (id) defineId(*t.scope, *id, at + "/id", &o, c);
        if (enabled) {
            bool on = boolAt(*enabled, file, at + "/enabled");
            auto* behaviour = componentAs<Behaviour>(c);
            if (!behaviour)
                failAt(file, at + "/enabled", "\"" + typeName + "\" is not a behaviour and cannot be disabled");
            behaviour->setEnabled(on);
        }
        if (!fields || fields->empty()) continue;
        sources_.push_back({t.scope, at + "/fields"});
        ComponentPlan plan{c, info, {}};
        for (const auto& [fieldName, value] : fields->get_ref<const json::object_t&>()) {
            const FieldInfo* field = info->findField(fieldName);
            if (!field) failAt(file, at + "/fields", typeName + " has no field \"" + fieldName + "\"");
            plan.assigns.push_back({field, &value, &sources_.back()});
        }
        plans_.push_back(std::move(plan));
    }
}

void Builder::applyTransform(GameObject& o, const json& v, const IdScope& scope, const std::string& pointer) {
    const std::string& file = scope.doc->path;
    if (!v.is_object()) failAt(file, pointer, expected("an object", v));
    const json *position = nullptr, *rotation = nullptr, *scale = nullptr;
    pickKeys(v, {{"position", &position}, {"rotation", &rotation}, {"scale", &scale}}, file, pointer);
    FieldWriter writer(scope, assets_);
    Transform& t = o.transform();
    std::string at;
    if (position) {
        Vector3 p;
        writer.write(&p, describe<Vector3>(), *position, at = pointer + "/position");
        t.setLocalPosition(p);
    }
    if (rotation) {
        Quaternion q;
        writer.write(&q, describe<Quaternion>(), *rotation, at = pointer + "/rotation");
        t.setLocalRotation(q);
    }
    if (scale) {
        Vector3 s;
        writer.write(&s, describe<Vector3>(), *scale, at = pointer + "/scale");
        t.setLocalScale(s);
    }
}

void Builder::defineId(IdScope& scope, const json& v, const std::string& pointer, GameObject* o, Component* c) {
    const std::string& file = scope.doc->path;
    const std::string& id = stringAt(v, file, pointer);
    if (id.empty() || id.find('#') != std::string::npos)
        failAt(file, pointer, "an id must be a non-empty name without \"#\"");
    auto [it, fresh] = scope.ids.try_emplace(id, IdTarget{o, c, pointer});
    if (!fresh) failAt(file, pointer, "id \"" + id + "\" is already used at " + it->second.pointer);
}

// ---- fields ---------------------------------------------------------------------------

void Builder::mergeOverrides() {
    merged_ = true;
    if (overrides_.empty()) return;
    // Deeper templates' overrides first: the document that places an instance has the last word.
    std::stable_sort(overrides_.begin(), overrides_.end(),
                     [](const OverrideTask& a, const OverrideTask& b) { return a.scope->depth > b.scope->depth; });
    std::unordered_map<Component*, std::size_t> planOf;
    for (std::size_t i = 0; i < plans_.size(); ++i) planOf.emplace(plans_[i].component, i);

    for (const OverrideTask& o : overrides_) {
        const std::string& file = o.scope->doc->path;
        for (const auto& [key, fields] : o.overrides->get_ref<const json::object_t&>()) {
            std::size_t hash = key.find('#');
            if (hash == std::string::npos)
                failAt(file, o.pointer, "override key \"" + key + "\" is neither \"Child/Path#Type\" nor \"#Type\"");
            std::string_view path = std::string_view(key).substr(0, hash);
            std::string typeName = key.substr(hash + 1);
            GameObject* target = o.root;
            if (!path.empty()) {
                bool emptySegment =
                    path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos;
                if (emptySegment) failAt(file, o.pointer, "override key \"" + key + "\" has an empty path segment");
                Transform* found = o.root->transform().find(path);
                if (!found)
                    failAt(file, o.pointer,
                           "template \"" + o.templatePath + "\" has no object \"" + std::string(path) + "\"");
                target = &found->gameObject();
            }
            const TypeInfo* info = TypeRegistry::find(typeName);
            if (!info || !info->isComponent)
                failAt(file, o.pointer, "unknown component type \"" + typeName + "\" in override key \"" + key + "\"");
            Component* c = firstComponentOfType(*target, *info);
            if (!c)
                failAt(file, o.pointer,
                       (path.empty() ? "the root" : "\"" + std::string(path) + "\"") + " of template \"" +
                           o.templatePath + "\" has no " + typeName);
            const std::string at = o.pointer + "/" + pointerToken(key);
            if (!fields.is_object()) failAt(file, at, expected("an object of fields", fields));
            if (!info->self) failAt(file, at, typeName + " has no fields to override");

            auto [slot, fresh] = planOf.try_emplace(c, plans_.size());
            if (fresh) plans_.push_back({c, info, {}});
            ComponentPlan& plan = plans_[slot->second];
            sources_.push_back({o.scope, at});
            for (const auto& [fieldName, value] : fields.get_ref<const json::object_t&>()) {
                const FieldInfo* field = info->findField(fieldName);
                if (!field) failAt(file, at, typeName + " has no field \"" + fieldName + "\"");
                FieldAssign assign{field, &value, &sources_.back()};
                auto same = std::find_if(plan.assigns.begin(), plan.assigns.end(),
                                         [&](const FieldAssign& a) { return a.field == field; });
                if (same != plan.assigns.end())
                    *same = assign;
                else
                    plan.assigns.push_back(assign);
            }
        }
    }
    overrides_.clear();
}

void Builder::writeFields(int budget) {
    std::string pointer;
    for (int done = 0; done < budget && nextPlan_ < plans_.size(); ++done, ++nextPlan_) {
        const ComponentPlan& plan = plans_[nextPlan_];
        void* self = plan.info->self(plan.component);
        for (const FieldAssign& a : plan.assigns) {
            pointer = a.source->pointer + "/" + pointerToken(a.field->name);
            FieldWriter(*a.source->scope, assets_).write(a.field->address(self), *a.field->type, *a.value, pointer);
        }
    }
}

// ---- assets ---------------------------------------------------------------------------

void Builder::buildAssets(int budget) {
    // The slice's recipes are made side by side, then written in order, so a recipe that
    // fails is reported at its own field, the first in the file, as it always was.
    const std::size_t end = std::min(assets_.size(), nextAsset_ + static_cast<std::size_t>(budget));
    std::vector<AssetRequest> slice;
    for (std::size_t i = nextAsset_; i < end; ++i) slice.push_back({assets_[i].type->assetKind, assets_[i].recipe});
    std::vector<BuiltAsset> built = sh::buildAssets(slice);
    for (std::size_t k = 0; nextAsset_ < end; ++nextAsset_, ++k) {
        const AssetJob& job = assets_[nextAsset_];
        if (!built[k].asset) failAt(job.file, job.pointer, built[k].why);
        job.type->assetSet(job.address, job.recipe, std::move(built[k].asset));
    }
}

} // namespace

std::unique_ptr<SceneBuild> SceneBuild::fromFile(std::string filePath) {
    return std::make_unique<Builder>(std::move(filePath), std::string(), false, nullptr);
}

std::unique_ptr<SceneBuild> SceneBuild::fromDocument(std::shared_ptr<const TemplateDocument> doc) {
    return std::make_unique<Builder>(std::string(), std::string(), false, std::move(doc));
}

std::unique_ptr<SceneBuild> SceneBuild::fromText(std::string path, std::string text) {
    return std::make_unique<Builder>(std::move(path), std::move(text), true, nullptr);
}

} // namespace sh
