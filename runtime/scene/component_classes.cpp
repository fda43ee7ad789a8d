// Small numbers for the concrete component classes, handed out in the order they are first
// asked about; componentAs indexes its tables with them.
#include "platform/engine/component.h"

#include <typeindex>
#include <unordered_map>

namespace sh::detail {

std::uint32_t componentClassNumber(const std::type_info& type) {
    static auto& numbers = *new std::unordered_map<std::type_index, std::uint32_t>(); // lives to the exit
    auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return it->second;
}

} // namespace sh::detail
