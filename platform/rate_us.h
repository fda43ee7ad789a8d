#pragma once
// The store's rate-us popup: one component in a scene carries it, with the dialog object that
// asks the player for a rating. The menu only shows that dialog; what rating means (the store's
// review page, a reminder later) is the popup's own business.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace sh {

class RateUsPopup : public Behaviour {
public:
    // The popup of the loaded scenes, or null when none is there.
    static RateUsPopup* Instance();

    virtual GameObject* dialogObject() const = 0;
};

} // namespace sh
