#pragma once
// The kit's look component: yaw on its own object, pitch on an optional pivot node.
#include "platform/weaponkit/yaw_look.h"

namespace sh {

class PlayerYawLook final : public YawLook {
public:
    using ReflectBase = YawLook;

    void pointerData(const Vector2& pixels) override { pending_ += pixels; }
    float yaw() const override { return yaw_; }
    float pitch() const override { return pitch_; }

    static void reflect(Reflection<PlayerYawLook>& r);
    void start() override;
    void update() override;

private:
    void keepFacingLadder();

    float yaw_ = 0;
    float pitch_ = 0;
    Vector2 pending_{0};
};

} // namespace sh
