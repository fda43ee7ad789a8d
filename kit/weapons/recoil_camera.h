#pragma once
// The kit's recoil node: kicked up by shots and hits, it settles back at a steady rate.
#include "platform/weaponkit/recoil_camera.h"

namespace sh {

class PlayerRecoilCamera final : public RecoilCamera {
public:
    using ReflectBase = RecoilCamera;

    void kick(float amount) override;
    float kickPitch() const override { return pitch_; }

    static void reflect(Reflection<PlayerRecoilCamera>& r);
    void update() override;

private:
    void apply();
    float pitch_ = 0;
};

} // namespace sh
