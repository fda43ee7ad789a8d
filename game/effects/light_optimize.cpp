/*
 * Compares the player's distance with availableDistance every frame and switches the light to
 * match. Both references are looked up once, in start(), so the player must already exist by then.
 */
#include "game/effects/light_optimize.h"

namespace sh {

void LightOptimize::start() {
    Lightcomponent = getComponent<Light>();
    Player = GameObject::findWithTag("Player");
    if (!Lightcomponent) Log::error("LightOptimize: " + name() + " has no light");
}

void LightOptimize::update() {
    Light* light = Lightcomponent.get();
    GameObject* player = Player.get();
    // With either one gone, the light keeps its last state.
    if (!light || !player) return;
    Distance = glm::distance(player->transform().position(), transform().position());
    if (Distance < availableDistance)
        light->setEnabled(true);
    else if (Distance > availableDistance)
        light->setEnabled(false);
}

void LightOptimize::reflect(Reflection<LightOptimize>& r) {
    r.field("availableDistance", &LightOptimize::availableDistance).field("Distance", &LightOptimize::Distance);
}
SH_REFLECT(LightOptimize);

} // namespace sh
