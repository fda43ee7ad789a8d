#pragma once
// Types its text out once, a character at a time, textTimer seconds of game time apart; with
// textTimer 0 one more character shows each frame.
#include "platform/engine.h"
#include "platform/ui/text.h"

#include <string>

namespace sh {

class TyperWriter final : public Behaviour {
public:
    std::string story;
    float textTimer = 0;

    void awake() override;
    static void reflect(Reflection<TyperWriter>& r);

private:
    Sequence PlayText();
    Ref<Text> txt;
};

} // namespace sh
