/*
 * Runs methods on components by name, as configured in lists of UiCall entries. resolve turns an
 * entry into a component, a method and an argument, or a reason for failing; checkUiCalls uses it
 * only to log bad entries ahead of time, while runUiCalls goes on to call the method. Failures are
 * logged with the owner's path, the event and the entry's index, and the remaining entries still
 * run.
 */
#include "platform/ui/ui_call.h"

#include "platform/engine/log.h"

#include <array>

namespace sh {

namespace {

constexpr std::array<EnumEntry, 7> argumentNames{
    {{"none", 0}, {"bool", 1}, {"int", 2}, {"float", 3}, {"string", 4}, {"object", 5}, {"component", 6}}};

const char* paramName(ParamKind k) {
    switch (k) {
    case ParamKind::None:
        return "nothing";
    case ParamKind::Bool:
        return "a bool";
    case ParamKind::Int:
        return "an int";
    case ParamKind::Float:
        return "a float";
    case ParamKind::String:
        return "a string";
    case ParamKind::Object:
        return "an object";
    case ParamKind::Component:
        return "a component";
    }
    return "?";
}

// Tells whether a method's parameter can take a value. A method without a parameter accepts any
// value, so it can be hooked to an event that carries one, and int and float stand in for each
// other. For objects and components only the kind is tested, so a null pointer passes.
bool accepts(ParamKind k, const Value& v) {
    switch (k) {
    case ParamKind::None:
        return true;
    case ParamKind::Bool:
        return std::holds_alternative<bool>(v);
    case ParamKind::Int:
    case ParamKind::Float:
        return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
    case ParamKind::String:
        return std::holds_alternative<std::string>(v);
    case ParamKind::Object:
        return std::holds_alternative<GameObject*>(v);
    case ParamKind::Component:
        return std::holds_alternative<Component*>(v);
    default:
        return false;
    }
}

// The result of resolve, complete only when it returned true; after a failure some members may
// already be set. The component is a plain pointer, meant for use straight away.
struct Resolved {
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
    Value argument;
};

// Steps run from target to component type, component, method and argument, and the first failure
// fills why. Nothing is called here, so it can serve as a check.
bool resolve(const UiCall& call, const Value& eventValue, Resolved& out, std::string& why) {
    GameObject* target = call.target.get();
    if (!target) {
        why = "no target object";
        return false;
    }
    const TypeInfo* type = TypeRegistry::find(call.component);
    if (!type || !type->isComponent) {
        why = "unknown component type \"" + call.component + "\"";
        return false;
    }
    // The type must match exactly, so a derived component is not found under its base's name. The
    // first match wins.
    for (const auto& c : target->components())
        if (c->type() == type) {
            out.component = c.get();
            break;
        }
    if (!out.component) {
        why = "\"" + objectPath(*target) + "\" has no " + call.component;
        return false;
    }
    out.method = type->findMethod(call.method);
    if (!out.method) {
        why = call.component + " has no method \"" + call.method + "\"";
        return false;
    }
    // With no fixed argument the event's own value is passed on, such as a slider's new value. The
    // overload search below moves away from the method already found only if that one cannot take
    // the argument, and stops moving once one fits.
    out.argument = call.argument == UiArgument::None ? eventValue : call.fixedArgument();
    // A name registered more than once (one per parameter type) takes the one its argument fits.
    for (const MethodInfo& m : type->methods)
        if (m.name == call.method && accepts(m.param, out.argument) && !accepts(out.method->param, out.argument))
            out.method = &m;
    // Needs its own test because accepts lets a null component through. std::get is sound here, as
    // fixedArgument returns a Component* for this kind even when it finds none.
    if (call.argument == UiArgument::Component && !std::get<Component*>(out.argument)) {
        why = "argument: no " + call.componentType + " on " +
              (call.objectValue ? "\"" + objectPath(*call.objectValue) + "\"" : std::string("a missing object"));
        return false;
    }
    if (!accepts(out.method->param, out.argument)) {
        why = call.component + "." + call.method + " takes " + paramName(out.method->param) + ", not " +
              valueKindName(out.argument);
        return false;
    }
    return true;
}

void report(const Component& owner, const char* event, std::size_t i, const std::string& why) {
    Log::error(objectPath(owner.gameObject()) + ": " + event + "[" + std::to_string(i) + "]: " + why);
}

} // namespace

std::span<const EnumEntry> enumEntries(UiArgument*) { return argumentNames; }

void UiCall::reflect(Reflection<UiCall>& r) {
    r.field("target", &UiCall::target)
        .field("component", &UiCall::component)
        .field("method", &UiCall::method)
        .field("argument", &UiCall::argument)
        .field("boolValue", &UiCall::boolValue)
        .field("intValue", &UiCall::intValue)
        .field("floatValue", &UiCall::floatValue)
        .field("stringValue", &UiCall::stringValue)
        .field("objectValue", &UiCall::objectValue)
        .field("componentType", &UiCall::componentType);
}
SH_REFLECT(UiCall);

Value UiCall::fixedArgument() const {
    switch (argument) {
    case UiArgument::None:
        return {};
    case UiArgument::Bool:
        return boolValue;
    case UiArgument::Int:
        return intValue;
    case UiArgument::Float:
        return floatValue;
    case UiArgument::String:
        return stringValue;
    case UiArgument::Object:
        return objectValue.get();
    case UiArgument::Component: {
        const TypeInfo* type = TypeRegistry::find(componentType);
        if (GameObject* o = objectValue.get(); o && type)
            for (const auto& c : o->components())
                if (c->type() == type) return c.get();
        // The cast makes the value hold a null Component* and not some other kind, which resolve
        // relies on.
        return static_cast<Component*>(nullptr);
    }
    }
    return {};
}

// Builds the path from the object upwards, putting each parent's name in front: a Label under
// Button under Menu gives Menu/Button/Label.
std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// eventValue should be of the kind the event will really send, since calls without a fixed
// argument are matched against it.
void checkUiCalls(const Component& owner, const char* event, const std::vector<UiCall>& calls,
                  const Value& eventValue) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Resolved r;
        std::string why;
        if (!resolve(calls[i], eventValue, r, why)) report(owner, event, i, why);
    }
}

void runUiCalls(const Component& owner, const char* event, const std::vector<UiCall>& calls, const Value& eventValue) {
    // A call may change the list (a handler rewiring its own button): run a copy.
    const std::vector<UiCall> snapshot = calls;
    // Each entry is resolved just before it runs, so it sees what earlier entries did, such as a
    // target that has since gone. Either resolve or callMethod supplies the reason that is
    // reported.
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Resolved r;
        std::string why;
        if (!resolve(snapshot[i], eventValue, r, why) || !callMethod(*r.component, *r.method, r.argument, why))
            report(owner, event, i, why);
    }
}

} // namespace sh
