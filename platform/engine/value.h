#pragma once
// The one argument a named message, delayed call or UI binding may carry.
#include <string>
#include <variant>

namespace sh {

class GameObject;
class Component;

using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*, Component*>;

// "none", "bool", "int", "float", "string", "object" or "component": for error lines.
const char* valueKindName(const Value& value);

} // namespace sh
