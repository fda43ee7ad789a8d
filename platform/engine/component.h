#pragma once
// Components live on scene objects; behaviours are components the engine calls at fixed
// moments. A game type overrides only the hooks it needs: the engine keeps one list per
// frame hook holding just the enabled behaviours whose type overrides it.
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace sh {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

namespace detail {
// The number of a concrete component class; numbers start at 1 and never change.
std::uint32_t componentClassNumber(const std::type_info& type);
} // namespace detail

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;
    // The registered type, or null for a type that never registered.
    const TypeInfo* type() const { return type_; }
    // This component's concrete class as a small number (see componentAs).
    std::uint32_t classNumber() const {
        if (classNumber_ == 0) classNumber_ = detail::componentClassNumber(typeid(*this));
        return classNumber_;
    }

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    void sendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = true) const;
    void sendMessageUpwards(std::string_view method, const Value& arg = {}, bool requireReceiver = true) const;
    void broadcastMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = true) const;

    // Lifecycle, for every component: `awake` once when its object is first active,
    // `onEnable`/`onDisable` as it goes live or stops (object active, and for behaviours
    // enabled), `onDestroy` when it goes, if it was ever awake.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend struct EngineAccess;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool awoken_ = false;
    bool live_ = false; // onEnable delivered and onDisable not yet
    bool destroyQueued_ = false;
    mutable std::uint32_t classNumber_ = 0; // 0: not asked yet
};

enum class Hook : unsigned {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
};
inline constexpr int frameHookCount = 3;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the registered method `method` of this component after `delaySeconds` of game time.
    // Game time stands still at time scale 0; a destroyed component's calls never run.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // Starts a timed sequence on this behaviour: it runs at once up to its first wait, and
    // ends for good, without running further, when this object is deactivated or destroyed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // Frame hooks. Override them in a public section: the engine finds which ones a type
    // overrides at compile time and calls only those.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}

    // Called by the physics engine on every behaviour of the objects involved.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

private:
    friend struct EngineAccess;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    unsigned hookMask_ = 0;
    int hookSlot_[frameHookCount] = {-1, -1, -1};
    int sequenceCount_ = 0;
};

// Which frame hooks T overrides, found from the type alone.
template <class T>
constexpr unsigned hookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>)
            mask |= unsigned(Hook::FixedUpdate);
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) mask |= unsigned(Hook::Update);
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>)
            mask |= unsigned(Hook::LateUpdate);
        return mask;
    }
}

} // namespace sh
