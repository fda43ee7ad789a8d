#pragma once
// A pair of pistols fired in turn, left first; each throws its case from its own side. The
// crosshair stays up while aiming, since neither pistol is sighted.
#include "game/weaponkit/firearm.h"

namespace sh {

class akimboshooter final : public Firearm {
public:
    using ReflectBase = Firearm;

    Ref<AudioSource> fireAudioSource1;
    Ref<AudioSource> fireAudioSource2;
    std::string fireAnim1;
    std::string fireAnim2;
    Ref<GameObject> shellPos1;
    Ref<GameObject> shellPos2;
    Ref<GameObject> muzzleLeft;
    Ref<GameObject> muzzlesmokeleft;
    Ref<GameObject> muzzleRight;
    Ref<GameObject> muzzlesmokeright;
    bool fireleft = false; // set: the next shot comes from the right pistol

    void fire() override;
    void reload() override;
    Sequence setreload(float waitTime);
    Sequence flashthemuzzle();
    Sequence ejectshell(float waitTime);

    static void reflect(Reflection<akimboshooter>& r);

protected:
    bool actionsNeedCanfire() const override { return true; }
    bool crosshairWhileAiming() const override { return true; }
    bool retractResetsFieldOfView() const override { return true; }
    void stopFireSources() override;
};

} // namespace sh
