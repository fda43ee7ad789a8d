#pragma once
// Belt-fed machine gun: fires as fast as its shot clip allows, throws a case after every
// shot, keeps a constant spread, and shows the last five rounds of the belt on the model.
#include "game/weaponkit/firearm.h"

namespace sh {

class MG42Shooter final : public Firearm {
public:
    using ReflectBase = Firearm;

    Ref<GameObject> bullet1;
    Ref<GameObject> bullet2;
    Ref<GameObject> bullet3;
    Ref<GameObject> bullet4;
    Ref<GameObject> bullet5;
    std::string reload2Anim;    // with one to three rounds left on the belt
    Ref<GameObject> nextbullet; // the belt round the next shot takes off the model

    MG42Shooter() { recoil = 5; }

    void fire() override;
    void reload() override;
    Sequence setreload(float waitTime);

    static void reflect(Reflection<MG42Shooter>& r);

protected:
    bool spreadFollowsAim() const override { return false; }
    bool actionsNeedCanfire() const override { return true; }
    bool dryClickOnAxis() const override { return false; }
    bool retractResetsFieldOfView() const override { return true; }
    void afterPose() override;
};

} // namespace sh
