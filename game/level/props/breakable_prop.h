#pragma once
// What a shot, a blade or a blast, and the bot that aims them, need of a counted prop: whether
// it has broken, and the hit that breaks it. Each prop kind implements it beside its own
// behaviour, so the hit handler and the bot find every kind the same way and a new kind needs
// nothing outside this folder.
#include "platform/engine.h"

namespace sh {

class BreakableProp {
public:
    virtual ~BreakableProp() = default;

    // True from the hit that broke it on; a prop breaks once.
    virtual bool broken() const = 0;
    // The hit: breaks the prop and reports it to the level; a broken prop ignores it. The
    // name is the one scene files and delayed calls use.
    virtual void Crushing() = 0;
    // Which prop a hit breaks when one object carries several: the lowest comes first.
    virtual int hitOrder() const = 0;

    // The prop a hit on `object` breaks, null when it carries none.
    static BreakableProp* on(const GameObject& object);
};

} // namespace sh
