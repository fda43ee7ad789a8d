#pragma once
// Bolt-action rifle with a charger clip: a bolt cycle and a case after every shot but the
// last; single rounds while any remain in it, a whole charger when it is empty, the charger on
// the model hidden for the first 0.3 of the reload clip.
#include "game/weaponkit/firearm.h"

namespace sh {

class Kar98 final : public Firearm {
public:
    using ReflectBase = Firearm;

    Asset<AudioClip> boltactionSound;
    Asset<AudioClip> toReloadSound;
    Asset<AudioClip> reloadOnceSound;
    Asset<AudioClip> reloadLastSound;
    std::string boltactionAnim;
    std::string toReloadAnim;
    std::string reloadOnceAnim;
    std::string reloadLastAnim;
    Ref<GameObject> clipShell;

    Kar98() { speed = 2; }

    void fire() override;
    void reload() override;
    Sequence setFire();
    Sequence setreload(float waitTime);
    Sequence deactivateShell(float waitTime);

    static void reflect(Reflection<Kar98>& r);

protected:
    void beforeReadyClip() override {
        if (clipShell) clipShell->setActive(true);
    }
};

} // namespace sh
