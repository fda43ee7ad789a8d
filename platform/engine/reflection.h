#pragma once
// Reflection: each component type (and each plain record nested in one) registers its name,
// fields and callable methods once. Scene files, delayed calls, named messages and UI
// bindings all find names here, so an unknown name fails the same way everywhere.
//
//   void Door::reflect(Reflection<Door>& r) {
//       r.field("speed", &Door::speed).method("Open", &Door::Open);
//   }
//   SH_REFLECT(Door)            // in Door's .cpp
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/value.h"
#include "platform/math.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace sh {

struct TypeInfo;

// An enum's names: declare `std::span<const EnumEntry> enumEntries(MyEnum*)` beside the enum
// (found by argument-dependent lookup) so scene files may spell values by name.
struct EnumEntry {
    std::string_view name;
    int value;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    Template,
    Asset,
    Record,
    Array
};

// How to read and write one field type without knowing it at compile time.
struct TypeDesc {
    FieldKind kind;
    std::string name; // for error lines: "int", "Vector3", "LevelMode", "Transform", "mesh", "Wave"
    void (*copy)(void* dst, const void* src) = nullptr;

    std::span<const EnumEntry> enumEntries; // Enum
    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;

    const TypeInfo* (*record)() = nullptr; // Record

    const TypeDesc* element = nullptr; // Array
    std::size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, std::size_t) = nullptr;
    void* (*arrayAt)(void*, std::size_t) = nullptr;

    // ObjectRef, ComponentRef: read the target; set it (false when it is not of the right
    // type; a component ref given an object takes that object's first matching component).
    Object* (*refGet)(const void*) = nullptr;
    bool (*refSet)(void*, Object*) = nullptr;

    std::string_view assetKind; // Asset
    void (*assetSet)(void*, const std::string& recipe, std::shared_ptr<void> asset) = nullptr;
};

template <class T>
const TypeDesc& describe();

struct FieldInfo {
    std::string name;
    const TypeDesc* type;
    std::function<void*(void* self)> address; // self: the registered type's own pointer
};

enum class ParamKind { None, Bool, Int, Float, String, Object, Component };
// "none", "bool", "int", "float", "string", "object" or "component": for error lines and listings.
const char* paramKindName(ParamKind kind);

struct MethodInfo {
    std::string name;
    ParamKind param = ParamKind::None;
    std::function<void(void* self, const Value& arg)> call; // arg already of kind `param`
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    unsigned hookMask = 0;
    // Components: create one on an object; and turn a Component* into `self` for fields.
    std::function<Component*(GameObject&)> addTo;
    void* (*self)(Component*) = nullptr;
    std::vector<FieldInfo> fields;   // a base type's first
    std::vector<MethodInfo> methods; // own first, then the base type's

    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
};

struct TypeRegistry {
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    template <class T>
    static const TypeInfo* get() {
        return find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> all();

    // Registration is collected at start-up and built on first use, so types may name
    // their bases in any order across files.
    using Builder = void (*)(TypeInfo&);
    static bool add(std::string name, std::type_index type, std::type_index base, Builder build);
};

template <class T>
class Reflection {
public:
    explicit Reflection(TypeInfo& info) : info_(info) {}

    template <class F>
    Reflection& field(std::string name, F T::*member) {
        info_.fields.push_back({std::move(name), &describe<F>(),
                                [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }

    Reflection& method(std::string name, void (T::*fn)()) {
        info_.methods.push_back(
            {std::move(name), ParamKind::None, [fn](void* self, const Value&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    // A method returning a Sequence starts it on the component when called by name.
    Reflection& method(std::string name, Sequence (T::*fn)()) {
        info_.methods.push_back({std::move(name), ParamKind::None, [fn](void* self, const Value&) {
                                     T* t = static_cast<T*>(self);
                                     t->startSequence((t->*fn)());
                                 }});
        return *this;
    }
    template <class P>
    Reflection& method(std::string name, void (T::*fn)(P)) {
        using Arg = std::remove_cvref_t<P>;
        info_.methods.push_back({std::move(name), paramKindOf<Arg>(), [fn](void* self, const Value& v) {
                                     (static_cast<T*>(self)->*fn)(fromValue<Arg>(v));
                                 }});
        return *this;
    }

private:
    template <class A>
    static constexpr ParamKind paramKindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return ParamKind::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return ParamKind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return ParamKind::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return ParamKind::String;
        else if constexpr (std::is_same_v<A, GameObject*>)
            return ParamKind::Object;
        else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>)
            return ParamKind::Component;
        else
            static_assert(sizeof(A) == 0, "method parameters are bool, int, float, string, object or component");
    }
    template <class A>
    static A fromValue(const Value& v) {
        if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>)
            return dynamic_cast<A>(std::get<Component*>(v));
        else
            return std::get<A>(v);
    }

    TypeInfo& info_;
};

// Calls a registered method by name, converting the argument (int and float convert to each
// other; a method without a parameter ignores the argument). False, with `why`, otherwise.
bool callMethod(Component& component, const MethodInfo& method, const Value& arg, std::string& why);

namespace reflection_detail {

template <class T>
concept Reflected = requires(Reflection<T>& r) {
    T::reflect(r);
};
template <class T>
concept HasBase = requires {
    typename T::ReflectBase;
};
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T* p) {
    enumEntries(p);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
void copyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
void buildType(TypeInfo& info) {
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        info.hookMask = hookMaskOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.addTo = [](GameObject& o) -> Component* { return o.addComponent<T>(); };
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    }
    if constexpr (HasBase<T>) {
        using B = typename T::ReflectBase;
        static_assert(std::is_base_of_v<B, T>);
        if (const TypeInfo* base = TypeRegistry::get<B>()) {
            for (const FieldInfo& f : base->fields)
                info.fields.push_back({f.name, f.type, [a = f.address](void* self) {
                                           return a(static_cast<B*>(static_cast<T*>(self)));
                                       }});
            for (const MethodInfo& m : base->methods)
                info.methods.push_back({m.name, m.param, [c = m.call](void* self, const Value& v) {
                                            c(static_cast<B*>(static_cast<T*>(self)), v);
                                        }});
        }
    }
    if constexpr (Reflected<T>) {
        // Own methods are searched before the base's: move the base's behind them.
        std::vector<MethodInfo> inherited = std::move(info.methods);
        info.methods.clear();
        Reflection<T> r(info);
        T::reflect(r);
        for (auto& m : inherited) info.methods.push_back(std::move(m));
    }
}

template <class T>
std::type_index baseOf() {
    if constexpr (HasBase<T>)
        return typeid(typename T::ReflectBase);
    else
        return typeid(void);
}

} // namespace reflection_detail

template <class T>
const TypeDesc& describe() {
    using namespace reflection_detail;
    static const TypeDesc desc = [] {
        TypeDesc d{};
        d.copy = &copyValue<T>;
        if constexpr (std::is_same_v<T, bool>) {
            d.kind = FieldKind::Bool;
            d.name = "bool";
        } else if constexpr (std::is_same_v<T, int>) {
            d.kind = FieldKind::Int;
            d.name = "int";
        } else if constexpr (std::is_same_v<T, float>) {
            d.kind = FieldKind::Float;
            d.name = "float";
        } else if constexpr (std::is_same_v<T, std::string>) {
            d.kind = FieldKind::String;
            d.name = "string";
        } else if constexpr (std::is_same_v<T, Vector2>) {
            d.kind = FieldKind::Vector2;
            d.name = "Vector2";
        } else if constexpr (std::is_same_v<T, Vector3>) {
            d.kind = FieldKind::Vector3;
            d.name = "Vector3";
        } else if constexpr (std::is_same_v<T, Vector4>) {
            d.kind = FieldKind::Vector4;
            d.name = "Vector4";
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            d.kind = FieldKind::Quaternion;
            d.name = "Quaternion";
        } else if constexpr (std::is_same_v<T, Color>) {
            d.kind = FieldKind::Color;
            d.name = "Color";
        } else if constexpr (std::is_same_v<T, Template>) {
            d.kind = FieldKind::Template;
            d.name = "template";
        } else if constexpr (std::is_enum_v<T>) {
            d.kind = FieldKind::Enum;
            d.name = "enum";
            if constexpr (NamedEnum<T>) d.enumEntries = enumEntries(static_cast<T*>(nullptr));
            d.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
            d.enumSet = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            d.refGet = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
            if constexpr (std::is_same_v<Target, GameObject>) {
                d.kind = FieldKind::ObjectRef;
                d.name = "object";
                d.refSet = [](void* p, Object* o) {
                    auto* go = dynamic_cast<GameObject*>(o);
                    if (o && !go) return false;
                    *static_cast<T*>(p) = go;
                    return true;
                };
            } else {
                static_assert(std::is_base_of_v<Component, Target>, "Ref<> fields name objects or components");
                d.kind = FieldKind::ComponentRef;
                d.name = std::is_same_v<Target, Transform> ? "Transform" : "component";
                d.record = [] { return TypeRegistry::get<Target>(); };
                d.refSet = [](void* p, Object* o) {
                    Target* t = dynamic_cast<Target*>(o);
                    if (!t)
                        if (auto* go = dynamic_cast<GameObject*>(o)) t = go->getComponent<Target>();
                    if (o && !t) return false;
                    *static_cast<T*>(p) = t;
                    return true;
                };
            }
        } else if constexpr (IsAsset<T>::value) {
            using Target = typename IsAsset<T>::Target;
            d.kind = FieldKind::Asset;
            d.assetKind = Target::assetKind;
            d.name = std::string(Target::assetKind);
            d.assetSet = [](void* p, const std::string& recipe, std::shared_ptr<void> asset) {
                auto* a = static_cast<T*>(p);
                a->recipe = recipe;
                a->value = std::static_pointer_cast<Target>(std::move(asset));
            };
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            d.kind = FieldKind::Array;
            d.element = &describe<E>();
            d.name = "array of " + d.element->name;
            d.arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
            d.arrayResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
            d.arrayAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else if constexpr (Reflected<T> && !std::is_base_of_v<Component, T>) {
            d.kind = FieldKind::Record;
            d.name = "record";
            d.record = [] { return TypeRegistry::get<T>(); };
        } else {
            static_assert(sizeof(T) == 0, "this field type cannot be reflected");
        }
        return d;
    }();
    return desc;
}

} // namespace sh

#define SH_REFLECT_CONCAT2(a, b) a##b
#define SH_REFLECT_CONCAT(a, b) SH_REFLECT_CONCAT2(a, b)
// Registers a component or record type under its own name. Use once, in the type's .cpp.
#define SH_REFLECT(Type)                                                                                               \
    [[maybe_unused]] static const bool SH_REFLECT_CONCAT(shReflected_, __COUNTER__) = ::sh::TypeRegistry::add(         \
        #Type, typeid(Type), ::sh::reflection_detail::baseOf<Type>(), &::sh::reflection_detail::buildType<Type>)
