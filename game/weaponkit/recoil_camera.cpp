#include "game/weaponkit/recoil_camera.h"

#include <algorithm>
#include <cmath>

namespace sh {

void RecoilCamera::reflect(Reflection<RecoilCamera>& r) {
    r.field("recoverSpeed", &RecoilCamera::recoverSpeed)
        .field("maxPitch", &RecoilCamera::maxPitch)
        .method("dorecoil", &RecoilCamera::kick);
}
SH_REFLECT(RecoilCamera);

void PlayerRecoilCamera::reflect(Reflection<PlayerRecoilCamera>&) {}
SH_REFLECT(PlayerRecoilCamera);

void PlayerRecoilCamera::kick(float amount) {
    // A message may carry anything; a NaN would poison the view for good.
    if (!std::isfinite(amount)) return;
    pitch_ = std::clamp(pitch_ + amount * 20 * Time::deltaTime(), 0.0f, std::max(0.0f, maxPitch));
    apply();
}

void PlayerRecoilCamera::update() {
    if (pitch_ <= 0) return;
    pitch_ = std::max(0.0f, pitch_ - std::max(0.0f, recoverSpeed) * Time::deltaTime());
    apply();
}

void PlayerRecoilCamera::apply() {
    // Looking up is a negative turn about x (the camera looks down +z, y up).
    transform().setLocalEulerAngles({-pitch_, 0, 0});
}

} // namespace sh
