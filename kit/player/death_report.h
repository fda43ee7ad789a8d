#pragma once
// Tells the level, once, that the player has died: the walker takes its object away when the
// hit points run out, and the level must hear of it before the object goes.
#include "platform/engine.h"
#include "platform/fpkit/player.h"

namespace sh {

class PlayerDeathReport final : public Behaviour {
public:
    static void reflect(Reflection<PlayerDeathReport>& r);
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void report();
    Ref<FpPlayer> player_;
    bool reported_ = false;
};

} // namespace sh
