#pragma once
// The bot's finger on the UI: every tap is a press and release at a control's centre through
// the UI's own pointer handling, so it lands only where a person's finger would (a control
// covered by a dialog or an advert is not reached), and it proves the real button works.
#include "platform/engine.h"

#include <string>
#include <string_view>

namespace sh {

class PadPilot;

// From now on every tap is the pad's: the focus walked to the control and A pressed (null: the
// finger again).
void tapWithPad(PadPilot* pad);

// The object at `path` is there and shown.
bool shownAt(const std::string& path);
// Taps the control at `path`; false when nothing there could be tapped.
bool tapAt(const std::string& path);
bool tapObject(const GameObject& object);
// Taps the first shown button under `root` bound to `method`; false when there is none.
bool tapButtonBoundTo(const GameObject& root, std::string_view method);

} // namespace sh
