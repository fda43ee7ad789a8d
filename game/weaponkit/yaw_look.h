#pragma once
// The hand-held kit's look: turns its object about the world's up axis from the "Mouse X"
// axis and from pointer drags, and pitches an optional node from "Mouse Y" and the drags.
// While the player climbs, the yaw stays within a cone around the ladder's facing so the
// climber always faces the rungs. The walker holds a Ref<YawLook> and writes the fields
// below; the player rig carries the PlayerYawLook further down.
#include "game/weaponkit/look.h"
#include "platform/engine.h"

#include <cstdint>

namespace sh {

class YawLook : public FpLook {
public:
    bool lookAllowed = true;         // false: drags do not turn the view (the look axes still do)
    bool climbing = false;           // set by the walker every frame
    Vector3 ladderForward{0};        // the way a climber faces; ignored while it is (near) zero
    float sensitivityX = 5;          // degrees per unit of "Mouse X"
    float sensitivityY = 5;          // degrees per unit of "Mouse Y"
    float pointerSensitivity = 0.2f; // degrees per screen pixel of drag
    // Degrees per second of a controller's look stick ("Look X" / "Look Y") pushed all the
    // way, at the middle of the "Sensitivity" setting; the setting's range halves or doubles it.
    float stickDegreesPerSecond = 180;
    // The look stick's own dead zone: inside it the stick rests; beyond it the travel left is
    // stretched back to 0..1 and squared, so a small push turns slowly enough to aim with
    // (the bindings leave "Look X" / "Look Y" raw for this).
    float stickDeadZone = 0.19f;

    // The turn (0..1 of the full rate, signed) a stick's raw reading gives, and back.
    float stickResponse(float raw) const;
    float stickFor(float response) const;
    float minimumY = -60;            // pitch limits, degrees; positive looks up
    float maximumY = 60;
    float climbYawLimit = 70;   // degrees either side of the ladder facing while climbing
    float climbTurnSpeed = 360; // degrees per second to swing round into that cone
    Ref<Transform> pitchNode;   // pitched about its local x; none: yaw only

    // The touch look area drives these: whether drags may turn the view, and the screen-pixel
    // movement of a drag since the last report (used in the next update).
    void setLookAllowed(bool allowed) override { lookAllowed = allowed; }
    void pointerData(const Vector2& pixels) override = 0;
    virtual float yaw() const = 0;   // degrees about world up, 0 facing +z
    virtual float pitch() const = 0; // degrees, positive up

    static void reflect(Reflection<YawLook>& r);
};

// The player's look: yaw on its own object, pitch on an optional pivot node.
class PlayerYawLook final : public YawLook {
public:
    using ReflectBase = YawLook;

    void pointerData(const Vector2& pixels) override { pending_ += pixels; }
    float yaw() const override { return yaw_; }
    float pitch() const override { return pitch_; }

    static void reflect(Reflection<PlayerYawLook>& r);
    void start() override;
    void update() override;
    // Degrees per second of a look stick pushed all the way, with the "Sensitivity" in use.
    float stickRate() { return stickDegreesPerSecond * stickScale(); }

private:
    void keepFacingLadder();
    float stickScale(); // from "Sensitivity", read again only when the settings changed

    float yaw_ = 0;
    float pitch_ = 0;
    Vector2 pending_{0};
    std::uint64_t settingsSeen_ = ~std::uint64_t{0};
    float stickScale_ = 1;
};

} // namespace sh
