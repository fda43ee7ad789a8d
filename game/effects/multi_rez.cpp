/*
 * Turns off screen sleep in awake() and shapes the camera that is main when start() runs; later
 * ones keep their aspect.
 */
#include "game/effects/multi_rez.h"

#include "platform/device.h"
#include "platform/media/render.h"

namespace sh {

void multiRez::awake() { Screen::setSleepTimeout(Screen::neverSleep); }

void multiRez::start() {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::error("multiRez: " + name() + " found no main camera to shape");
        return;
    }
    camera->setAspect(portraitAspect);
}

SH_REFLECT(multiRez);

} // namespace sh
