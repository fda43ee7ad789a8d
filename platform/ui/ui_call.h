#pragma once
// A method call written in scene data for a control's event: a component on a target object,
// a registered method of it, and an optional fixed argument. Names are looked up through
// reflection when the control wakes and again on every call; one that does not resolve is an
// error line naming the control, the entry and the name, and that call is skipped.
//
//   "onClick": [{"target": "@menu", "component": "MenuController", "method": "OpenLevel",
//                "argument": "int", "intValue": 3}]
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

#include <span>
#include <string>
#include <vector>

namespace sh {

enum class UiArgument { None, Bool, Int, Float, String, Object, Component };
std::span<const EnumEntry> enumEntries(UiArgument*);

struct UiCall {
    Ref<GameObject> target;
    std::string component; // registered type name
    std::string method;
    UiArgument argument = UiArgument::None; // None: the event's own value, if it has one
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Ref<GameObject> objectValue; // a gone object is passed as null
    std::string componentType;   // Component: the first component of this type on objectValue

    Value fixedArgument() const;
    static void reflect(Reflection<UiCall>& r);
};

// Checks every call resolves, for an event carrying a value like `eventValue`; error lines
// "<owner path>: <event>[<i>]: <what is wrong>".
void checkUiCalls(const Component& owner, const char* event, const std::vector<UiCall>& calls,
                  const Value& eventValue = {});
// Makes each call that resolves, with its fixed argument or else `eventValue`.
void runUiCalls(const Component& owner, const char* event, const std::vector<UiCall>& calls,
                const Value& eventValue = {});

// The object's path from its root, "Canvas/Menu/PlayButton", for error lines.
std::string objectPath(const GameObject& object);

} // namespace sh
