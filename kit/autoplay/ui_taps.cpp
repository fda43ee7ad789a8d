#include "kit/autoplay/ui_taps.h"

#include "platform/ui.h"

namespace sh {

bool shownAt(const std::string& path) {
    const GameObject* o = GameObject::find(path);
    return o && o->activeInHierarchy();
}

bool tapAt(const std::string& path) { return EventSystem::tap(path); }

bool tapObject(const GameObject& object) { return tapAt(objectPath(object)); }

bool tapButtonBoundTo(const GameObject& root, std::string_view method) {
    for (Button* b : root.getComponentsInChildren<Button>())
        for (const UiCall& call : b->onClick)
            if (call.method == method && b->isActiveAndEnabled()) return tapObject(b->gameObject());
    return false;
}

} // namespace sh
