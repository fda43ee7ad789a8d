#pragma once
// Rocket launcher: each shot spawns a rocket that flies and goes off by itself; reloaded
// only once the tube is empty.
#include "game/weaponkit/firearm.h"

namespace sh {

class panzershreck final : public Firearm {
public:
    using ReflectBase = Firearm;

    Template projectile;
    Ref<GameObject> projectilePos;

    panzershreck() { speed = 2; }

    void fire() override;
    void reload() override;
    Sequence setreload(float waitTime);

    static void reflect(Reflection<panzershreck>& r);

protected:
    bool castsRays() const override { return false; }
    bool manualReload() const override { return false; }
    bool spreadFollowsAim() const override { return false; }
    bool actionsNeedCanfire() const override { return true; }
};

} // namespace sh
