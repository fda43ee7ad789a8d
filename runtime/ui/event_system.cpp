#include "platform/ui/event_system.h"

#include "runtime/scene/world.h"
#include "runtime/ui/ui_system.h"

namespace sh {

bool EventSystem::isPointerOverGameObject(int pointerId) {
    World* world = World::current();
    UiSystem* ui = world ? world->findModule<UiSystem>() : nullptr;
    return ui && ui->isPointerOver(pointerId);
}

GameObject* EventSystem::raycast(Vector2 screenPosition) {
    World* world = World::current();
    UiSystem* ui = world ? world->findModule<UiSystem>() : nullptr;
    return ui ? ui->raycast(screenPosition) : nullptr;
}

float EventSystem::dragThreshold() { return PointerDispatch::dragThreshold; }

const PointerEventData* EventSystem::pointerData(int pointerId) {
    World* world = World::current();
    UiSystem* ui = world ? world->findModule<UiSystem>() : nullptr;
    return ui ? ui->pointerData(pointerId) : nullptr;
}

bool EventSystem::tap(const std::string& path) {
    UiSystem* ui = uiSystem();
    return ui && ui->tap(path);
}

} // namespace sh
