/*
 * Keeps the table of registered types and passes loosely typed arguments to their methods.
 * Registration stores just a builder; the description is made at the first lookup and kept, so a
 * type may be registered before its base. Lookups by name, by type and of the whole list go
 * through one function, which builds on demand and stops a type from being built inside its own
 * build. Method calls convert the argument to the declared parameter kind first and report a
 * mismatch as text.
 */
#include "platform/engine/reflection.h"

#include "platform/engine/log.h"

#include <map>
#include <unordered_map>

namespace sh {
namespace {

// Held through a unique_ptr, so its address stays put while the list grows; both lookup maps rely
// on that.
struct Entry {
    std::string name;
    std::type_index type;
    std::type_index base;
    TypeRegistry::Builder build;
    std::unique_ptr<TypeInfo> info; // null until built
    bool building = false;
};

// The list owns the entries and the maps only point at them, so add must fill all three together.
// The transparent std::less<> lets a string_view be looked up without making a string.
struct Registry {
    std::vector<std::unique_ptr<Entry>> entries; // in registration order
    std::map<std::string, Entry*, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};

Registry& registry() {
    // Constructed on first use, so add also works while other files' static objects are still
    // being initialised.
    static Registry r;
    return r;
}

const TypeInfo* built(Entry& e) {
    if (e.info) return e.info.get();
    // Reached when a builder leads back to its own type. If A's builder looks up B and B's builder
    // looks up A, that inner lookup logs the error and gets null, and the recursion ends.
    if (e.building) {
        Log::error("type \"" + e.name + "\" names itself as its own base");
        return nullptr;
    }
    e.building = true;
    auto info = std::make_unique<TypeInfo>();
    info->name = e.name;
    info->type = e.type;
    e.build(*info); // may build its base first, through find()
    // Scene files name fields; two of one name would make a file mean two things.
    for (std::size_t i = 0; i < info->fields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (info->fields[i].name == info->fields[j].name)
                Log::error("type \"" + e.name + "\" registers field \"" + info->fields[i].name + "\" twice");
    // Stored only once complete, so a lookup made during the build meets the building flag and not
    // a half-filled description.
    e.info = std::move(info);
    e.building = false;
    return e.info.get();
}

} // namespace

bool TypeRegistry::add(std::string name, std::type_index type, std::type_index base, Builder build) {
    auto& r = registry();
    if (r.byName.count(name) || r.byType.count(type)) {
        // Two registrations of one name would make scene files ambiguous: the first one stands.
        Log::error("type \"" + name + "\" is registered twice; the second registration is ignored");
        return false;
    }
    auto entry = std::make_unique<Entry>(Entry{std::move(name), type, base, build, nullptr});
    // The name was moved into the entry, so the key has to be read back from there.
    r.byName[entry->name] = entry.get();
    r.byType.emplace(type, entry.get());
    r.entries.push_back(std::move(entry));
    return true;
}

// Null means the name is unknown or its type is being built right now.
const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : built(*it->second);
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : built(*it->second);
}

// Forces every description to be built, in registration order.
std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& e : registry().entries)
        if (const TypeInfo* info = built(*e)) out.push_back(info);
    return out;
}

// The first match wins, so of two fields with one name the later is out of reach here.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const char* valueKindName(const Value& value) {
    // Indexed by the variant's alternative, so the order must match that of Value; a new
    // alternative needs its name at the same position.
    static const char* const names[] = {"none", "bool", "int", "float", "string", "object", "component"};
    return names[value.index()];
}

const char* paramKindName(ParamKind kind) {
    switch (kind) {
    case ParamKind::None:
        return "none";
    case ParamKind::Bool:
        return "bool";
    case ParamKind::Int:
        return "int";
    case ParamKind::Float:
        return "float";
    case ParamKind::String:
        return "string";
    case ParamKind::Object:
        return "object";
    case ParamKind::Component:
        return "component";
    }
    return "?";
}

namespace {

// The argument as the method's parameter kind, or monostate when it cannot be.
Value convert(const Value& arg, ParamKind kind) {
    switch (kind) {
    case ParamKind::None:
        // Also yields monostate, which is why callMethod looks at the parameter kind before it
        // treats monostate as a failure.
        return {};
    case ParamKind::Bool:
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        break;
    case ParamKind::Int:
        if (auto* i = std::get_if<int>(&arg)) return *i;
        // Drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
        if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        break;
    case ParamKind::Float:
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        break;
    case ParamKind::String:
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        break;
    case ParamKind::Object:
        if (auto* o = std::get_if<GameObject*>(&arg)) return *o;
        // No value counts as a null object. The typed null keeps the result from being monostate,
        // which callMethod would refuse.
        if (std::holds_alternative<std::monostate>(arg)) return static_cast<GameObject*>(nullptr);
        break;
    case ParamKind::Component:
        if (auto* c = std::get_if<Component*>(&arg)) return *c;
        if (std::holds_alternative<std::monostate>(arg)) return static_cast<Component*>(nullptr);
        break;
    }
    return {};
}

} // namespace

// The method must belong to the component's type, because the call receives a bare pointer. On
// false, nothing was called and why holds the reason.
bool callMethod(Component& component, const MethodInfo& method, const Value& arg, std::string& why) {
    const TypeInfo* type = component.type();
    if (!type || !type->self) {
        why = "method \"" + method.name + "\" called on \"" + component.name() + "\", whose type is not registered";
        return false;
    }
    Value converted = convert(arg, method.param);
    // A string given to an int parameter converts to monostate and ends here with "takes int, not
    // string".
    if (method.param != ParamKind::None && std::holds_alternative<std::monostate>(converted)) {
        why = "method \"" + method.name + "\" of \"" + type->name + "\" on \"" + component.name() + "\" takes " +
              paramKindName(method.param) + ", not " + valueKindName(arg);
        return false;
    }
    method.call(type->self(&component), converted);
    return true;
}

} // namespace sh
