/*
 * Passes the game's questions and commands about pointers, taps and focus on to the current UI
 * system. Nothing is stored here: each call looks the system up again, so it follows a change of
 * world. When there is no UI, queries answer false or null and commands do nothing.
 */
#include "platform/ui/event_system.h"

#include "platform/engine/game_object.h"
#include "platform/ui/selectable.h"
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

// The very value PointerDispatch tests against, so a game's own drag check can agree with the
// UI's. It needs no UI to be running.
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

GameObject* EventSystem::focused() {
    UiSystem* ui = uiSystem();
    return ui ? ui->navigation().focused() : nullptr;
}

bool EventSystem::focusVisible() {
    UiSystem* ui = uiSystem();
    return ui && ui->navigation().visible();
}

void EventSystem::setFocus(GameObject* object) {
    // An object without a Selectable is passed on as null, the same as no object at all.
    if (UiSystem* ui = uiSystem()) ui->navigation().setFocus(object ? object->getComponent<Selectable>() : nullptr);
}

void EventSystem::setNavigationEnabled(bool on) {
    if (UiSystem* ui = uiSystem()) ui->navigation().setEnabled(on);
}

void EventSystem::setNavigationHeld(bool held) {
    if (UiSystem* ui = uiSystem()) ui->navigation().setHeld(held);
}

bool EventSystem::navigationEnabled() {
    UiSystem* ui = uiSystem();
    return ui && ui->navigation().enabled();
}

} // namespace sh
