#pragma once
// Asking a component whether it is a T, cheaply. Finds, UI passes and draw lists ask that of
// every component they walk past, every frame; a dynamic_cast each time compared type names all
// the way up the class tree. Instead each concrete component class gets a small number the
// first time one of its objects is asked about, and for each T a table keeps, by that number,
// where the T sits inside such a component, or that it has none. The first question about a
// pair of classes pays for one dynamic_cast; every later one is an array read.
#include "platform/engine/component.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace sh {

namespace detail {

inline constexpr std::ptrdiff_t notAsked = std::numeric_limits<std::ptrdiff_t>::max();
inline constexpr std::ptrdiff_t notA = std::numeric_limits<std::ptrdiff_t>::min();

// Per T: by class number, the T's offset inside such a component, notA, or notAsked. Never
// freed, so a component asked about while statics are torn down at exit still gets its answer.
template <class T>
std::vector<std::ptrdiff_t>& componentOffsets() {
    static auto* offsets = new std::vector<std::ptrdiff_t>();
    return *offsets;
}

} // namespace detail

// The component as a T (a component class or an interface one implements), or null: what
// dynamic_cast<T*> gives, for a live component.
template <class T>
T* componentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::uint32_t n = c->classNumber();
        std::vector<std::ptrdiff_t>& offsets = detail::componentOffsets<U>();
        if (n >= offsets.size()) offsets.resize(n + 1, detail::notAsked);
        std::ptrdiff_t& offset = offsets[n];
        if (offset == detail::notAsked) {
            U* t = dynamic_cast<U*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::notA;
        }
        if (offset == detail::notA) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
const T* componentAs(const Component* c) {
    return componentAs<const T>(const_cast<Component*>(c));
}

} // namespace sh
