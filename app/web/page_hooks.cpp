// What the page (and the browser test) may ask of the running game: its state as JSON, and a
// bot to take over from wherever the player is. Exported by name for the page's ccall/cwrap.
#include "app/frame_loop.h"
#include "app/web/browser_loop.h"
#include "game/controls/touch_layout.h"
#include "game/level/levels_controller.h"
#include "game/level/props/breakable_prop.h"
#include "game/progress/prefs_manager.h"
#include "kit/autoplay/aim_point.h"
#include "kit/characters/player_target.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/media/render.h"
#include "platform/physics.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace sh {
namespace {

// Targets of the level broken (or shot) so far: every wave already passed whole, and what
// the current one has lost. Counted as the level counts them, so it only ever goes up.
int brokenSoFar(const LevelsController& level) {
    if (!level.currentLevel) return 0;
    const std::vector<Wave>& waves = level.currentLevel->levelsWave;
    const int passed = std::clamp(level.levelsWave, 0, static_cast<int>(waves.size()));
    int broken = 0;
    for (int w = 0; w < passed; ++w) broken += waves[static_cast<std::size_t>(w)].levelsProp;
    if (passed < static_cast<int>(waves.size()))
        broken += std::max(0, waves[static_cast<std::size_t>(passed)].levelsProp - level.wavesEnemy);
    return broken;
}

std::string stateText() {
    nlohmann::json state;
    state["frame"] = Time::frameCount();
    const Scene* scene = SceneManager::activeScene();
    state["scene"] = scene ? scene->name() : "";
    const LevelsController* level = LevelsController::instence.get();
    state["level"] = level ? level->playedLevel() : PrefsManager::getCurrentLevel();
    state["broken"] = level ? brokenSoFar(*level) : 0;
    state["targetsLeft"] = level ? level->wavesEnemy : 0;
    state["levelState"] = !level                             ? "none"
                          : LevelsController::isLevelComplete ? "complete"
                          : LevelsController::isGameOver      ? "failed"
                                                              : "playing";
    state["touchLayout"] = TouchLayout::shows();
    state["cash"] = PrefsManager::getTotalCash();
    // The page asks the browser for pointer lock only while the game holds the pointer.
    state["cursorLocked"] = Input::cursorLocked();
    state["running"] = browserRun() && browserRun()->keepRunning();
    // The size taps are placed against: it must follow the canvas when the phone turns.
    const Vector2 screen = Input::screenSize();
    state["screen"] = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    return state.dump();
}

// Where on the screen the nearest whole breakable prop the main camera sees is, in clip space
// (x right, y up, -1..1), or null. A test's finger aims by it: how far a drag turns the view
// depends on the frame rate, so aiming by fixed drags misses on a slow machine.
std::string aimText() {
    const Camera* camera = Camera::main();
    if (!camera) return "null";
    const Vector3 eye = camera->transform().position();
    const Matrix4 toClip = camera->projectionMatrix() * camera->worldToCameraMatrix();
    constexpr int mask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player));
    float nearest = 1e9f;
    nlohmann::json best = nullptr;
    for (Collider* collider : findObjectsOfType<Collider>()) {
        GameObject& object = collider->gameObject();
        if (!collider->isActiveAndEnabled() || collider->isTrigger() || object.layer() != Layers::Breakable) continue;
        const BreakableProp* prop = BreakableProp::on(object);
        if (!prop || prop->broken()) continue; // pieces share the layer once their prop broke
        const Vector3 at = aimPointOf(*collider);
        const Vector4 clip = toClip * Vector4(at, 1);
        if (clip.w <= 0.05f) continue;
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        if (std::abs(x) > 1 || std::abs(y) > 1) continue;
        const float distance = glm::length(at - eye);
        if (distance >= nearest || distance < 1e-3f) continue;
        RaycastHit hit;
        if (!Physics::raycast(eye, (at - eye) / distance, hit, distance + 0.5f, mask, QueryTriggerInteraction::Ignore) ||
            !hit.gameObject || !isPartOf(*hit.gameObject, object))
            continue;
        nearest = distance;
        best = {{"x", x}, {"y", y}, {"distance", distance}};
    }
    return best.dump();
}

} // namespace
} // namespace sh

extern "C" {

// The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* sh_state() {
    static std::string text;
    text = sh::stateText();
    return text.c_str();
}

// The nearest whole breakable prop in view, as aimText says; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* sh_aim() {
    static std::string text;
    text = sh::aimText();
    return text.c_str();
}

// A bot plays `levels` levels on from here, through the menus (0: the level at hand, as
// --autoplay does). Called between frames, as every callback from the page is.
EMSCRIPTEN_KEEPALIVE void sh_autoplay(int levels) {
    if (sh::GameRun* run = sh::browserRun()) sh::startAutoplay(*run, std::max(levels, 0));
}

}
