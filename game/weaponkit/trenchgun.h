#pragma once
// Pump shotgun: one shot is `projectilecount` pellets, pumped after every shell but the last;
// loaded shell by shell, with a closing pump (and the last case) when loaded from empty.
#include "game/weaponkit/firearm.h"

namespace sh {

class trenchgun final : public Firearm {
public:
    using ReflectBase = Firearm;

    Asset<AudioClip> pumpSound;
    Asset<AudioClip> reloadonceSound;
    Asset<AudioClip> reloadlast2Sound;
    std::string toreloadAnim;
    std::string reloadonceAnim;
    std::string reloadlastAnim;
    std::string reloadlast2Anim;
    std::string pumpAnim;
    Ref<GameObject> handshell;

    void fire() override;
    void reload() override;
    Sequence setfire();
    Sequence setreload();
    Sequence setreload2();

    static void reflect(Reflection<trenchgun>& r);

protected:
    void beforeDraw() override {
        if (handshell) handshell->setActive(false);
    }

private:
    // Shells go in at `inAt` of each loading clip; `fromEmpty` closes with the pump.
    Sequence loadShells(float inAt, float restAfter, bool fromEmpty);
};

} // namespace sh
