#pragma once
// A capsule moved by game code rather than by forces: it slides along walls, climbs steps up
// to stepOffset, walks slopes up to slopeLimit and stands on them without creeping. Gravity
// is the caller's: add it to the motion each frame. Other queries and bodies see the capsule
// as a kinematic collider on its object's layer.
#include "platform/physics/collider.h"

namespace sh {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) | unsigned(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) & unsigned(b));
}
inline bool any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController final : public Collider {
public:
    using ReflectBase = Collider;

    // Moves by `motion` (world units, this frame's whole displacement) and reports what was hit.
    CollisionFlags move(const Vector3& motion);
    bool isGrounded() const { return grounded_; }
    // Displacement of the last move over the frame time.
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    float height() const { return height_; }
    void setHeight(float h); // never below twice the radius
    float radius() const { return radius_; }
    void setRadius(float r);
    Vector3 center() const { return center_; } // capsule middle, in the object's local space
    void setCenter(const Vector3& c);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float s) { stepOffset_ = s < 0 ? 0 : s; }
    float slopeLimit() const { return slopeLimit_; } // degrees
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // The gap kept between the capsule and what it touches, so a sweep never starts inside.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float s) { skinWidth_ = s < 0.001f ? 0.001f : s; }

    static void reflect(Reflection<CharacterController>& r);

private:
    float height_ = 2;
    float radius_ = 0.5f;
    Vector3 center_{0};
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45;
    float skinWidth_ = 0.02f;
    bool grounded_ = false;
    Vector3 velocity_{0};
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace sh
