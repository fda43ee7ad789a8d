#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of
// components. Children are owned by their parent; roots by their scene.
#include "platform/engine/component.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sh {

class Scene;

class GameObject final : public Object {
public:
    // A new, active object in the active scene (or under `parent`), with only a Transform.
    static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0..31; others are clamped with an error line

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const;

    // Adds a component; when the object is active it wakes and enables at once.
    template <class T>
    T* addComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned), typeid(T), hookMaskOf<T>());
        return raw;
    }
    // Adds a component by its registered type name; null (with an error line) when unknown.
    Component* addComponent(std::string_view typeName);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in child order; inactive objects are skipped
    // unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each ancestor up to the root.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages: every component of the object whose registered type has the method
    // gets the call. Inactive objects receive nothing. A required receiver that is missing
    // is an error line, never a crash.
    void sendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = true);
    void sendMessageUpwards(std::string_view method, const Value& arg = {}, bool requireReceiver = true);
    void broadcastMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = true);

    // Active objects only, over every loaded scene. `name` may be a path "Canvas/Panel/Text".
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend struct EngineAccess;
    GameObject();
    void attach(std::unique_ptr<Component> component, std::type_index type, unsigned hookMask);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool dormant_ = false; // being built by a loader: no lifecycle calls yet
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // roots only; children ask their root
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Over every loaded scene, active objects only.
template <class T>
T* findObjectOfType();
template <class T>
std::vector<T*> findObjectsOfType();

// Component conveniences, defined here where GameObject is complete.
template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

} // namespace sh
