#pragma once
// Long text in a one-line box: the middle gives way to "…" so the start and, above all, the end
// stay readable ("/home/ann/…/share/shatterhouse").
#include "platform/ui/text.h"

#include <string>

namespace sh {

// Sets `label` to `full`, or to the longest middle-elided form of it that fits the label's
// width on one line.
void showElidedInMiddle(Text& label, const std::string& full);

} // namespace sh
