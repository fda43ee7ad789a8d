#pragma once
// The bot's way through the screens in front of a level, tapped as a person would: it accepts
// the consent, closes adverts, the update prompt and the loading-game panel, opens the gun
// selection, buys the cheapest gun it can afford and does not own yet (one a visit, confirming
// the purchase), and picks the next level on the map: the highest one open and not yet
// completed, else the last one open.
#include "platform/engine.h"

#include <string>

namespace sh {

class WeaponSelection;

class MenuPilot {
public:
    // One action at a person's pace. Returns the screen it is on, for the log and to tell a
    // screen the bot cannot get past; empty when no menu screen is up.
    std::string step();
    // Closes a full-screen advert if one is up; returns what it closed, else empty.
    static std::string closeAdvert();

private:
    std::string shop(WeaponSelection& shop);
    std::string levelMap();
    bool bringIntoView(const GameObject& button); // true once it is wholly in the map's view

    Ref<WeaponSelection> visit_; // the shop of this visit to the menu scene
    bool shopped_ = false;       // this visit's purchase is made, or there is none to make
    std::string buying_;         // the gun whose buy button was tapped, for the log
};

} // namespace sh
