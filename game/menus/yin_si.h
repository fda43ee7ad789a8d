#pragma once
// The privacy-consent screen the game opens with. Accepting hides the consent dialog (the
// object's second child) and goes on to the main menu two seconds later; refusing asks the
// publisher to quit, which does nothing, so the screen waits until the player accepts.
#include "platform/engine.h"

namespace sh {

class YinSi final : public Behaviour {
public:
    static constexpr float nextDelay = 2.0f;

    void Accept();
    void Refuse();
    void Next();

    void awake() override;
    void start() override;

    static void reflect(Reflection<YinSi>& r);
};

} // namespace sh
