#pragma once
// A tap door: a tap on it while the player stands within 2 metres plays its "DoorOpen" or
// "DoorClose" animation, in turn.
#include "platform/engine.h"

namespace sh {

class Door final : public Behaviour {
public:
    void start() override;
    void update() override;
    static void reflect(Reflection<Door>& r);

    bool isOpen() const { return opened; }

private:
    struct Ray {
        Vector3 origin{0};
        Vector3 direction{0, 0, 1};
    };
    bool isThisDoor(const GameObject& hit) const;

    float distance = 0;
    Ref<GameObject> player;
    Ray ray;
    bool opened = false;
};

} // namespace sh
