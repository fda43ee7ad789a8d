#pragma once
// A label. The UI font covers Latin and Chinese alike; lines wrap at spaces in Latin text and
// between any two Chinese characters. fontSize and the preferred sizes are canvas units.
#include "platform/ui/graphic.h"

#include <span>
#include <string>

namespace sh {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const EnumEntry> enumEntries(TextAnchor*);

class Text final : public Graphic {
public:
    using ReflectBase = Graphic;

    std::string text; // UTF-8; bytes that are not valid UTF-8 show as U+FFFD
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: lines run past the rectangle's width
    float lineSpacing = 1; // times the font's line height

    // Width of the text on one line per paragraph, and height wrapped to the current width
    // (unwrapped when wrap is off), in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    int lineCount() const; // lines as laid out in the current rectangle

    static void reflect(Reflection<Text>& r);
};

} // namespace sh
