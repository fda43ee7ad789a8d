#pragma once
// Every scene object and component is an Object with a handle. Handles are a slot index
// plus a generation: when an object goes, its slot's generation moves on, so every handle
// to it stops resolving, and nothing keeps the dead object's memory reachable.
#include <compare>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sh {

class GameObject;

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }

    // Destroys at the end of the frame (objects with their subtree, components alone);
    // the object is absent from then on. With a delay, that many seconds of game time later.
    static void destroy(Object* object, float delaySeconds = 0.0f);
    // Keeps a root object (and its subtree) alive across single-mode scene loads.
    static void dontDestroyOnLoad(GameObject* object);

private:
    ObjectHandle handle_;
};

// The live object behind a handle, or null once it has gone.
Object* resolveObject(ObjectHandle handle);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return handle_.generation ? static_cast<T*>(resolveObject(handle_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    // Two refs are equal when they name the same object; every ref to a gone object equals null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectHandle handle_;
};

} // namespace sh
