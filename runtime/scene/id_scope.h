#pragma once
// The "id"s of one document as built once: a scene, or one instance of a template. Each
// template instance gets its own, so two chests from one template refer each to its own lid.
#include "platform/engine/game_object.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace sh {

struct TemplateDocument;

struct IdTarget {
    GameObject* object = nullptr;
    Component* component = nullptr; // set when the id was given to a component
    std::string pointer;            // where it was given, for duplicate-id messages
};

struct IdScope {
    const TemplateDocument* doc = nullptr;
    int depth = 0; // 0 for the document being built, +1 for each template level inside it
    std::unordered_map<std::string, IdTarget> ids;

    const IdTarget* find(std::string_view id) const {
        auto it = ids.find(std::string(id));
        return it == ids.end() ? nullptr : &it->second;
    }
};

} // namespace sh
