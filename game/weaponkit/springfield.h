#pragma once
// Bolt-action rifle loaded round by round: a bolt cycle and a case after every shot but the
// last, and a closing bolt clip at the end of every reload.
#include "game/weaponkit/firearm.h"

namespace sh {

class springfield final : public Firearm {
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

    springfield() { speed = 2; }

    void fire() override;
    void reload() override;
    Sequence setFire();
    Sequence setreload();

    static void reflect(Reflection<springfield>& r);
};

} // namespace sh
