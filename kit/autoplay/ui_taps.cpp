/*
 * Looks controls up by scene path and presses them, through the event system or, once tapWithPad
 * has set a pad, through that pad's reach. The pad is shared by every caller and held as a bare
 * pointer, so its owner must pass null before destroying it.
 */
#include "kit/autoplay/ui_taps.h"

#include "kit/autoplay/pad_pilot.h"
#include "platform/ui.h"

namespace sh {

bool shownAt(const std::string& path) {
    const GameObject* o = GameObject::find(path);
    return o && o->activeInHierarchy();
}

namespace {
PadPilot* padHands = nullptr;
} // namespace

void tapWithPad(PadPilot* pad) { padHands = pad; }

bool tapAt(const std::string& path) {
    if (!padHands) return EventSystem::tap(path);
    const GameObject* o = GameObject::find(path);
    return o && padHands->reach(*o);
}

bool tapObject(const GameObject& object) {
    if (padHands) return padHands->reach(object);
    return tapAt(objectPath(object));
}

// A button bound to the method but inactive or disabled is passed over, and the search goes on to
// the next.
bool tapButtonBoundTo(const GameObject& root, std::string_view method) {
    for (Button* b : root.getComponentsInChildren<Button>())
        for (const UiCall& call : b->onClick)
            if (call.method == method && b->isActiveAndEnabled()) return tapObject(b->gameObject());
    return false;
}

} // namespace sh
