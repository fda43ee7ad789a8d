#pragma once
// The loading-game panel: shown the first time its scene comes up in a run and never again
// in that run. Its buttons open one of our pages or just close it; the back key closes it.
#include "platform/engine.h"

#include <string>

namespace sh {

class LoadingGame_Manager final : public Behaviour {
public:
    static bool isDisplayed; // lasts for the run, never saved

    void OpenLink(std::string url);
    void btnPlayClick();

    void start() override;
    void update() override;

    static void reflect(Reflection<LoadingGame_Manager>& r);
};

} // namespace sh
