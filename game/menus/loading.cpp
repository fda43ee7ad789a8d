/*
 * Runs a scene load in two stages: LoadLevel activates the panel and starts a sequence that waits
 * and then stores the load operation in `a`, and update copies that operation's progress to the
 * bar and counter until it is done. While `a` is unset, update returns at once, so the screen
 * stays at zero during the wait. A load passed to follow takes the same path without the wait.
 */
#include "game/menus/loading.h"

#include "game/monetisation/adds_manager.h"
#include "platform/number_text.h"


namespace sh {

std::string Loading::percentText(float progress) {
    std::string text = shortestText(progress * 100.0f);
    // The cut drops digits and does not round: 0.1239 becomes about 12.39 and shows as 12.3.
    if (text.size() > 4) text.resize(4);
    return text;
}

void Loading::onEnable() {
    if (loadingBar) loadingBar->fillAmount = 0;
    if (LoadingCounter) LoadingCounter->text = "0 %";
}

void Loading::LoadLevel(std::string level, float delay) {
    gameObject().setActive(true);
    startSequence(loadByName(std::move(level), delay));
}

void Loading::LoadLevel(int level, float delay) {
    gameObject().setActive(true);
    startSequence(loadByIndex(level, delay));
}

Sequence Loading::loadByName(std::string level, float delay) {
    co_await wait(delay);
    a = SceneManager::loadSceneAsync(level);
    if (AddsManager* ads = AddsManager::Instance()) ads->LoadingGame();
}

Sequence Loading::loadByIndex(int level, float delay) {
    co_await wait(delay);
    if (AddsManager* ads = AddsManager::Instance()) ads->LoadingGame();
    a = SceneManager::loadSceneAsync(level);
}

void Loading::update() {
    if (!a) return;
    if (loadingBar) loadingBar->fillAmount = a.progress();
    if (LoadingCounter) LoadingCounter->text = percentText(a.progress()) + " %";
    if (a.isDone()) Object::destroy(&gameObject());
}

void Loading::reflect(Reflection<Loading>& r) {
    r.field("loadingBar", &Loading::loadingBar).field("LoadingCounter", &Loading::LoadingCounter);
}
SH_REFLECT(Loading);

} // namespace sh
