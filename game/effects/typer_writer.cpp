#include "game/effects/typer_writer.h"

#include <algorithm>

namespace sh {

namespace {

// Bytes in the UTF-8 character that starts with `lead`; a stray byte counts alone, so a
// broken text still types out.
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

} // namespace

void TyperWriter::awake() {
    txt = getComponent<Text>();
    if (!txt) {
        Log::error("TyperWriter: " + name() + " has no text");
        return;
    }
    story = txt->text;
    txt->text.clear();
    startSequence(PlayText());
}

Sequence TyperWriter::PlayText() {
    // Whole characters, never bytes: half of a Chinese character would show as a replacement mark.
    for (std::size_t at = 0; at < story.size();) {
        std::size_t length = std::min(characterLength(static_cast<unsigned char>(story[at])), story.size() - at);
        Text* text = txt.get();
        if (!text) co_return;
        text->text.append(story, at, length);
        at += length;
        if (textTimer > 0)
            co_await wait(textTimer);
        else
            co_await nextFrame();
    }
}

void TyperWriter::reflect(Reflection<TyperWriter>& r) {
    r.field("story", &TyperWriter::story).field("textTimer", &TyperWriter::textTimer);
}
SH_REFLECT(TyperWriter);

} // namespace sh
