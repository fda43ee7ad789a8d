/*
 * Answers static time queries from the running world's clock, narrowing its times to float on the
 * way out. Reads made with no world fall back to one shared default clock, while the setters go
 * through requireWorld(), log an error and change nothing. Inside a fixed step deltaTime() and
 * time() switch to the fixed values, so the same script code fits both kinds of update.
 */
#include "platform/engine/time.h"

#include "runtime/scene/world.h"

namespace sh {
namespace {
const Clock& clock() {
    static const Clock idle;
    World* w = World::current();
    return w ? w->clock : idle;
}
} // namespace

float Time::deltaTime() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDeltaTime); }
float Time::time() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(clock().time - clock().levelLoadTime); }
float Time::fixedDeltaTime() { return static_cast<float>(clock().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(clock().timeScale); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtime); }
long Time::frameCount() { return clock().frameCount; }

void Time::setFixedDeltaTime(float seconds) {
    World* w = requireWorld("Time::setFixedDeltaTime");
    if (!w) return;
    // Negated so that NaN is refused too: every ordering comparison with NaN is false.
    if (!(seconds > 0.0001f)) {
        Log::error("fixedDeltaTime must be above 0.0001 s; kept at " + std::to_string(w->clock.fixedDeltaTime));
        return;
    }
    w->clock.fixedDeltaTime = seconds;
}

void Time::setTimeScale(float scale) {
    World* w = requireWorld("Time::setTimeScale");
    if (!w) return;
    w->clock.timeScale = scale > 0 ? scale : 0; // NaN and negatives freeze
}

} // namespace sh
