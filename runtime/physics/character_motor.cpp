/*
 * Moves a capsule by sweeping it through the collision world and sliding along what it meets. A
 * move runs in a fixed order: the horizontal part, with a try at stepping up when the character
 * was grounded, then the vertical part, then a snap down to nearby ground. Each stage starts from
 * the position the last one returned and adds to the same flags. Nothing here changes the world or
 * the body; the caller gets the new centre and places the body itself.
 */
#include "runtime/physics/character_motor.h"

#include "runtime/physics/query_filter.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {
constexpr int maxSlides = 4;
// Lengths below this count as no movement, which also keeps the divisions by length away from
// zero.
constexpr float tiny = 1e-5f;
} // namespace

// The slope limit is kept as the smallest upward part of a walkable normal: 45 degrees gives cos
// 45 - 0.0001, about 0.707. The small allowance lets a slope exactly at the limit pass despite
// rounding.
CharacterMotor::CharacterMotor(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& capsule,
                               int layerMask, const CharacterController& s)
    : world_(world), self_(self), capsule_(capsule), layerMask_(layerMask), skin_(s.skinWidth()),
      stepOffset_(s.stepOffset()), halfHeight_(std::max(s.height(), 2 * s.radius()) * 0.5f),
      minGroundY_(std::cos(glm::radians(std::clamp(s.slopeLimit(), 0.0f, 90.0f))) - 1e-4f) {}

// Casts the upright capsule along delta and reports the nearest hit, leaving out the character's
// own body. The distance is in world units along delta, not a fraction; a delta too short to have
// a direction counts as no hit.
CharacterMotor::Hit CharacterMotor::sweep(const Vector3& from, const Vector3& delta) const {
    Hit h;
    float len = glm::length(delta);
    if (len < tiny) return h;
    QueryFilter filter;
    filter.layerMask = layerMask_;
    filter.ignore = &self_;
    SweepHit result(filter, toBt(delta / len), false);
    btTransform a(btQuaternion::getIdentity(), toBt(from));
    btTransform b(btQuaternion::getIdentity(), toBt(from + delta));
    world_.convexSweepTest(&capsule_, a, b, result);
    if (!result.best.object) return h;
    h.hit = true;
    h.distance = result.best.fraction * len;
    h.normal = toVec(result.best.normal);
    h.point = toVec(result.best.point);
    return h;
}

bool CharacterMotor::supports(const Hit& h) const {
    if (walkable(h.normal)) return true;
    Vector3 across(-h.normal.x, 0, -h.normal.z);
    float l = glm::length(across);
    // With no horizontal part, a normal that failed the walkable test has no side to probe
    // towards, as with a flat ceiling.
    if (l < tiny) return false;
    // Goes a little way into the obstacle, against the normal's horizontal part, and then casts a
    // short ray down from above the contact. On a step's edge that ray meets the flat top instead
    // of the edge's slanted contact.
    Vector3 at = h.point + across / l * 0.02f;
    QueryFilter filter;
    filter.layerMask = layerMask_;
    filter.ignore = &self_;
    btVector3 from = toBt(at + Vector3(0, 0.05f, 0)), to = toBt(at - Vector3(0, 0.1f, 0));
    RayHits ray(filter, false, from, to);
    world_.rayTest(from, to, ray);
    for (const QueryHit& q : ray.hits)
        if (q.fraction <= ray.m_closestHitFraction) return walkable(toVec(q.normal));
    return false;
}

Vector3 CharacterMotor::slide(Vector3 pos, const Vector3& motion, bool vertical, CollisionFlags& flags,
                              bool& landed) const {
    Vector3 remaining = motion;
    for (int i = 0; i < maxSlides; ++i) {
        float len = glm::length(remaining);
        if (len < tiny) break;
        Vector3 dir = remaining / len;
        // Looks ahead by the skin as well, so that a wall just past the end of the motion still
        // keeps its gap. With skin 0.08, motion 0.45 and a wall at 0.5, the capsule goes 0.42 and
        // 0.03 is left to slide.
        Hit h = sweep(pos, dir * (len + skin_));
        if (!h.hit) {
            pos += remaining;
            break;
        }
        // A hit nearer than the skin gives zero, so the capsule is not pushed backwards.
        float travel = std::max(0.0f, h.distance - skin_);
        pos += dir * std::min(travel, len);
        Vector3 n = h.normal;
        if (n.y < -0.3f && dir.y > 0)
            flags = flags | CollisionFlags::Above;
        else if (vertical && dir.y < 0 && supports(h)) {
            flags = flags | CollisionFlags::Below;
            landed = true;
            break; // standing: no slide, so a slope within the limit holds the capsule still
        } else
            flags = flags | CollisionFlags::Sides;
        if (!vertical && !walkable(n)) {
            // Too steep to walk up: for horizontal movement it is a wall.
            Vector3 flat(n.x, 0, n.z);
            float fl = glm::length(flat);
            // A normal with no horizontal part has no wall direction to slide along. Using -dir
            // cancels the whole rest, and the check below then ends the loop.
            n = fl > tiny ? flat / fl : -dir;
        }
        Vector3 rest = dir * std::max(0.0f, len - travel);
        rest -= n * glm::dot(rest, n);
        // Sliding has turned against where we wanted to go (a corner): stop here.
        if (glm::dot(rest, motion) <= 0) break;
        remaining = rest;
    }
    return pos;
}

// Tries the stepped path first and falls back to sliding on the level. The fallbacks leave
// grounded unset, so move() still has to look for the ground itself.
Vector3 CharacterMotor::horizontal(const Vector3& pos, const Vector3& motion, bool wasGrounded, CollisionFlags& flags,
                                   bool& grounded) const {
    bool unused = false;
    if (wasGrounded && stepOffset_ > 0) {
        // Step: up by the step height, across, then back down onto whatever is there.
        Hit up = sweep(pos, Vector3(0, stepOffset_ + skin_, 0));
        // Under a low ceiling the lift shrinks to the room there is.
        float lift = up.hit ? std::max(0.0f, up.distance - skin_) : stepOffset_;
        CollisionFlags stepFlags = CollisionFlags::None;
        Vector3 p = slide(pos + Vector3(0, lift, 0), motion, false, stepFlags, unused);
        // Reaches back down the lift and one step height further, so the same path also serves for
        // stepping down.
        Hit down = sweep(p, Vector3(0, -(lift + stepOffset_ + skin_), 0));
        float foot = pos.y - halfHeight_;
        // The landing height is measured from the old foot, not from the lifted capsule. With a
        // step of 0.3 and skin 0.08, a surface up to 0.38 above the foot is accepted.
        if (down.hit && down.point.y - foot <= stepOffset_ + skin_ && supports(down)) {
            // Lifted, the capsule may meet what it would pass under on the level (a lintel a
            // little above the head): the step is taken only where it gets as far.
            CollisionFlags levelFlags = CollisionFlags::None;
            Vector3 level = slide(pos, motion, false, levelFlags, unused);
            if (glm::dot(level - pos, motion) <= glm::dot(p - pos, motion) + tiny) {
                flags = flags | (stepFlags & CollisionFlags::Sides);
                // The capsule has already been set down, so move() must not snap it again and can
                // report Below straight away.
                grounded = true;
                return p - Vector3(0, std::max(0.0f, down.distance - skin_), 0);
            }
            flags = flags | levelFlags;
            return level;
        }
    }
    return slide(pos, motion, false, flags, unused);
}

Vector3 CharacterMotor::move(const Vector3& start, const Vector3& motion, bool wasGrounded, CollisionFlags& flags) {
    flags = CollisionFlags::None;
    Vector3 across(motion.x, 0, motion.z);
    Vector3 pos = start;
    bool grounded = false;
    if (glm::length(across) > tiny) pos = horizontal(pos, across, wasGrounded, flags, grounded);
    bool landed = false;
    if (std::abs(motion.y) > tiny) pos = slide(pos, Vector3(0, motion.y, 0), true, flags, landed);
    // Upward motion is left out, or a jump would be pulled back to the floor in its first frame.
    // Being grounded before is required too, so a falling character does not drop the last stretch
    // at once.
    if (!landed && motion.y <= 0 && !grounded && wasGrounded && stepOffset_ > 0) {
        // Walking down stairs or a slope: keep to the ground within a step's height.
        Hit down = sweep(pos, Vector3(0, -(stepOffset_ + skin_), 0));
        if (down.hit && supports(down)) {
            pos.y -= std::max(0.0f, down.distance - skin_);
            landed = true;
        }
    }
    if (landed || grounded)
        flags = flags | CollisionFlags::Below;
    else if (motion.y <= 0) {
        // Still resting on the ground without moving into it this frame.
        Hit down = sweep(pos, Vector3(0, -2 * skin_, 0));
        // This probe sets the flag without moving the capsule. It reaches two skins down because a
        // resting capsule hovers about one skin above the ground.
        if (down.hit && supports(down)) flags = flags | CollisionFlags::Below;
    }
    return pos;
}

} // namespace sh
