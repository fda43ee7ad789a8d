/*
 * Holding the arrow sets a flag that update reads each frame to move the list; releasing it clears
 * the flag.
 */
#include "game/menus/level_scroll.h"

namespace sh {

namespace {
constexpr EnumEntry scrollTypes[] = {{"Left", 0}, {"Right", 1}};
} // namespace

// The pointer only picks the overload by type and is never read.
std::span<const EnumEntry> enumEntries(LevelScroll::ScrollType*) { return scrollTypes; }

void LevelScroll::onPointerDown(PointerEventData&) { runScroll = true; }
void LevelScroll::onPointerUp(PointerEventData&) { runScroll = false; }

void LevelScroll::update() {
    if (!runScroll || !scrollObject) return;
    Vector2 position = scrollObject->normalizedPosition();
    // The end is tested before the step, so 0.9995 still moves to 1.0005. At the end nothing is
    // written. Crossing the whole list takes about 1000 frames, so the speed follows the frame
    // rate.
    if (scrollType == ScrollType::Right && position.x < 1)
        position.x += stepPerFrame;
    else if (scrollType == ScrollType::Left && position.x > 0)
        position.x -= stepPerFrame;
    else
        return;
    scrollObject->setNormalizedPosition(position);
}

void LevelScroll::reflect(Reflection<LevelScroll>& r) {
    r.field("scrollType", &LevelScroll::scrollType).field("scrollObject", &LevelScroll::scrollObject);
}
SH_REFLECT(LevelScroll);

} // namespace sh
