#pragma once
// The node between the look pivot and the camera that shots and hits kick upward. A kick of r
// (the "dorecoil" message, or kick()) raises the pitch by r x 20 x frame time; the node then
// settles back to rest. Guns and the walker hold a Ref<RecoilCamera>; the player rig carries
// the PlayerRecoilCamera below.
#include "platform/engine.h"

namespace sh {

class RecoilCamera : public Behaviour {
public:
    float recoverSpeed = 20; // degrees per second back toward rest
    float maxPitch = 30;     // the kick never lifts the view further than this, degrees

    virtual void kick(float amount) = 0;
    virtual float kickPitch() const = 0; // degrees above rest, >= 0

    static void reflect(Reflection<RecoilCamera>& r);
};

// The player's recoil node: kicked up by shots and hits, it settles back at a steady rate.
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
