/*
 * Lays text out in four passes: measure each character, wrap each paragraph into runs, trim and
 * measure the runs, then place their glyphs. The advances share the text's indices, so a run is
 * just an index range into both. Placing comes last because vertical alignment needs the number of
 * lines and horizontal alignment the trimmed width of each.
 */
#include "runtime/text/text_layout.h"

#include "runtime/text/script_class.h"
#include "runtime/text/utf8.h"

#include <algorithm>

namespace sh {

namespace {

struct Run {                // characters of one line before alignment
    std::size_t begin, end; // [begin, end) into the text, trailing spaces excluded
    float width;
};

// Spaces are left to wrapParagraph. '中' followed by 'a' may be parted, '中' followed by '。' may
// not, nor may two Latin letters.
bool canBreakBetween(char32_t before, char32_t after) {
    if (noBreakBefore(after)) return false;
    return isWide(before) || isWide(after);
}

// Splits one paragraph (no '\n') into runs no wider than `limit` where the rules allow.
void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, const std::vector<float>& adv,
                   float limit, std::vector<Run>& out) {
    std::size_t lineStart = begin;
    while (true) {
        // Skip spaces a wrap left at the start of a line.
        if (lineStart > begin)
            while (lineStart < end && text[lineStart] == U' ') ++lineStart;
        float width = 0;
        std::size_t lastBreak = std::string::npos; // break before this index
        std::size_t i = lineStart;
        for (; i < end; ++i) {
            // Noted before the width test, so the character that overflows can itself begin the
            // next line.
            if (i > lineStart && (text[i] == U' ' || canBreakBetween(text[i - 1], text[i]))) lastBreak = i;
            // A space never forces a break: it may hang past the limit, since layoutText trims it
            // from the end of the line.
            if (text[i] == U' ') {
                width += adv[i];
                continue;
            }
            // The i > lineStart test gives each line at least one character, even one wider than
            // the limit; without it the loop would never advance.
            if (limit > 0 && width + adv[i] > limit && i > lineStart) break;
            width += adv[i];
        }
        // An empty paragraph also ends here with an empty run, so a blank line keeps its height.
        if (i >= end) {
            out.push_back({lineStart, end, 0});
            return;
        }
        // With 10-pixel characters and a limit of 50, "abc defg" overflows at 'e' (index 5). The
        // last break is 3, so the line is "abc", and the next one skips the space and starts at
        // 'd'.
        std::size_t cut = (lastBreak != std::string::npos && lastBreak > lineStart) ? lastBreak : i;
        out.push_back({lineStart, cut, 0});
        lineStart = cut;
    }
}

} // namespace

TextLayout layoutText(Font& font, std::string_view utf8, const LayoutOptions& options) {
    return layoutText(font, decodeUtf8(utf8), options);
}

TextLayout layoutText(Font& font, std::u32string_view text, const LayoutOptions& options) {
    const int px = std::max(options.pixelSize, 1);
    std::vector<float> adv(text.size());
    // A tab is measured as a space but, unlike one, is neither trimmed nor a break of its own.
    for (std::size_t i = 0; i < text.size(); ++i)
        adv[i] = text[i] == U'\n' ? 0 : font.advance(text[i] == U'\t' ? U' ' : text[i], px);

    std::vector<Run> runs;
    std::size_t start = 0;
    // The extra step at text.size() closes the last paragraph, so empty text gives one line and a
    // final '\n' adds an empty one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            wrapParagraph(text, start, i, adv, options.wrapWidth, runs);
            start = i + 1;
        }
    }
    for (Run& r : runs) {
        while (r.end > r.begin && text[r.end - 1] == U' ') --r.end; // trailing spaces take no room
        r.width = 0;
        for (std::size_t i = r.begin; i < r.end; ++i) r.width += adv[i];
    }

    const FontMetrics m = font.metrics(px);
    const float step = m.lineHeight * std::max(options.lineSpacing, 0.0f);
    TextLayout layout;
    layout.height = step * static_cast<float>(runs.size());
    for (const Run& r : runs) layout.width = std::max(layout.width, r.width);
    // The factor is 0, one half or 1 of the free height: text 40 high in a box of 100 starts at 0,
    // 30 or 60. Text taller than its box gives a negative top unless it is aligned to the top.
    const float top = (options.box.y - layout.height) * 0.5f * static_cast<float>(std::clamp(options.vertical, 0, 2));
    // Lines sit centred in their spacing, so a tall spacing leaves even room above and below.
    const float firstBaseline = top + (step - m.lineHeight) * 0.5f + m.ascender;
    for (std::size_t l = 0; l < runs.size(); ++l) {
        const Run& r = runs[l];
        TextLine line;
        line.width = r.width;
        line.baseline = firstBaseline + step * static_cast<float>(l);
        line.first = layout.glyphs.size();
        float x = (options.box.x - r.width) * 0.5f * static_cast<float>(std::clamp(options.horizontal, 0, 2));
        for (std::size_t i = r.begin; i < r.end; ++i) {
            layout.glyphs.push_back({text[i], {x, line.baseline}});
            x += adv[i];
        }
        line.count = layout.glyphs.size() - line.first;
        layout.lines.push_back(line);
    }
    return layout;
}

} // namespace sh
