#pragma once
// A label. The UI font covers Latin and Chinese alike; lines wrap at spaces in Latin text and
// between any two Chinese characters. fontSize and the preferred sizes are canvas units.
#include "platform/ui/graphic.h"

#include <span>
#include <string>
#include <vector>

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

    // Shows `pattern` with "{0}", "{1}"... filled from `args`: `text` becomes the filled text in
    // the game's own words, and what another language translates is the pattern, so a label
    // with a count, a time or a name in it needs one entry in a table, not one per number.
    // Setting `text` to anything else afterwards drops the pattern.
    void setPattern(std::string pattern, std::vector<std::string> args);
    // What the label shows: `text` in the player's language.
    std::string shownText() const;
    const std::string& pattern() const { return pattern_; }

    static void reflect(Reflection<Text>& r);

private:
    std::string pattern_;
    std::vector<std::string> args_;
    std::string filled_; // `text` as setPattern left it
};

} // namespace sh
