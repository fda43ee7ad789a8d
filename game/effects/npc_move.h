#pragma once
// A placeholder mover that scenes place on characters; it deliberately does nothing, so the
// characters stand where the level puts them.
#include "platform/engine.h"

namespace sh {

class NpcMove final : public Behaviour {
public:
    static void reflect(Reflection<NpcMove>& r);
};

} // namespace sh
