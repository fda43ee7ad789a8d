// The names keys and controller parts go by in bindings, scripts and recordings.
#include "platform/input/key_code.h"
#include "runtime/input/raw_input.h"

#include <array>

namespace sh {
namespace {

// A name's position is its KeyCode value, so the order must follow the enum: "A" is 1, "Alpha0"
// 27, "Space" 41. An entry inserted here without its enumerator shifts each name after it.
constexpr std::array<std::string_view, keyCodeCount> keyNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "Space",
    "Escape",     "Return",      "Tab",
    "Backspace",  "Delete",      "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};
constexpr std::array<std::string_view, padAxisCount> axisNames = {
    "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger",
};
// Indexed by PadButton value. The names carry no "Pad" prefix; Control::fromName strips it first,
// so "PadDpadLeft" is looked up as "DpadLeft" and gives 13.
constexpr std::array<std::string_view, padButtonCount> buttonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
};

// An exact, case-sensitive search from index `first`; the index found becomes the enum value. No
// match gives nullopt.
template <class E, std::size_t N>
std::optional<E> lookUp(const std::array<std::string_view, N>& names, std::string_view name, int first) {
    for (std::size_t i = first; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view keyCodeName(KeyCode key) {
    // Values past the table are answered with "None" instead of being used as an index.
    auto i = static_cast<std::size_t>(key);
    return i < keyNames.size() ? keyNames[i] : "None";
}
// Starts at 1 so that the text "None" counts as an unknown name, not as a key that can be bound.
std::optional<KeyCode> keyCodeFromName(std::string_view name) { return lookUp<KeyCode>(keyNames, name, 1); }

// Indexes the table directly, so the argument must be a real axis, below padAxisCount;
// padButtonName likewise needs a value below padButtonCount.
std::string_view padAxisName(PadAxis axis) { return axisNames[static_cast<std::size_t>(axis)]; }
std::string_view padButtonName(PadButton button) { return buttonNames[static_cast<std::size_t>(button)]; }
std::optional<PadAxis> padAxisFromName(std::string_view name) { return lookUp<PadAxis>(axisNames, name, 0); }
std::optional<PadButton> padButtonFromName(std::string_view name) { return lookUp<PadButton>(buttonNames, name, 0); }

} // namespace sh
