#pragma once
// Tells the level, once per death, that the player has died: the walker takes its object out
// of play when the hit points run out, and the level must hear of it as it goes. A continue
// brings the object back alive, and the next death is reported again.
#include "platform/engine.h"
#include "platform/fpkit/player.h"

namespace sh {

class PlayerDeathReport final : public Behaviour {
public:
    static void reflect(Reflection<PlayerDeathReport>& r);
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void report();
    Ref<FpPlayer> player_;
    bool reported_ = false;
};

} // namespace sh
