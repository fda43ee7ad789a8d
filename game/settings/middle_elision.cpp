#include "game/settings/middle_elision.h"

#include "platform/ui/rect_transform.h"

#include <vector>

namespace sh {
namespace {

// Where each UTF-8 character starts, so a cut never splits one.
std::vector<std::size_t> characterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// `kept` characters of `s`: a quarter from the start, the rest from the end.
std::string elided(const std::string& s, const std::vector<std::size_t>& starts, std::size_t kept) {
    const std::size_t n = starts.size();
    const std::size_t head = kept / 4, tail = kept - head;
    const std::size_t headEnd = head < n ? starts[head] : s.size();
    const std::size_t tailStart = starts[n - tail];
    return s.substr(0, headEnd) + "…" + s.substr(tailStart);
}

} // namespace

void showElidedInMiddle(Text& label, const std::string& full) {
    label.text = full;
    const RectTransform* box = label.rectTransform();
    if (!box) return;
    const float scale = box->scaleFactor();
    const float room = scale > 0 ? box->rect().width / scale : 0;
    if (room <= 0 || label.preferredWidth() <= room) return;
    const auto starts = characterStarts(full);
    // The most characters that still fit, by halving: the width grows with every one kept.
    std::size_t fits = 0, over = starts.size();
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        label.text = elided(full, starts, mid);
        if (label.preferredWidth() <= room)
            fits = mid;
        else
            over = mid;
    }
    label.text = elided(full, starts, fits);
}

} // namespace sh
