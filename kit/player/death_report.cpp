#include "kit/player/death_report.h"

#include "platform/fpkit/level_reports.h"

namespace sh {

void PlayerDeathReport::reflect(Reflection<PlayerDeathReport>&) {}
SH_REFLECT(PlayerDeathReport);

void PlayerDeathReport::awake() {
    player_ = getComponent<FpPlayer>();
    if (!player_) Log::error(name() + ": PlayerDeathReport needs the player on its object");
}

// Back in play alive: after a continue.
void PlayerDeathReport::onEnable() {
    if (player_ && player_->hitPoints() > 0) reported_ = false;
}

// The walker's death test runs in its update; by the late update of that frame the hit points
// say it all, and the object is not yet gone.
void PlayerDeathReport::lateUpdate() {
    if (player_ && player_->hitPoints() <= 0) report();
}

// The walker takes its object out of play in the update of the frame it dies in.
void PlayerDeathReport::onDisable() {
    if (player_ && player_->hitPoints() <= 0) report();
}

// Removed some other way while dead (the end of its frame came first).
void PlayerDeathReport::onDestroy() {
    if (player_ && player_->hitPoints() <= 0) report();
}

void PlayerDeathReport::report() {
    if (reported_) return;
    reported_ = true;
    if (auto* reports = findObjectOfType<FpLevelReports>()) reports->playerKilled();
}

} // namespace sh
