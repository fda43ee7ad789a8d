/*
 * Runs a small state machine once a frame. Sight or the sound of a shot moves it from Patrol to
 * Reacting, and when the reaction time is up engage() picks Attacking or TakingCover. With cover
 * in use those two alternate, a burst ending in engage() and a wait in cover ending in Attacking.
 * Nothing here leads back to Patrol, so an enemy once alerted stays so. Movement goes through
 * walk_, and both sight and shots are rays filtered by sightMask.
 */
#include "kit/characters/enemy_brain.h"

#include "kit/characters/cover_finder.h"
#include "kit/characters/player_target.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

constexpr float atCoverWithin = 0.35f;
constexpr float coverGiveUpSeconds = 6;
constexpr float muzzleAhead = 0.35f;

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

// `aim` turned by a random angle of at most `degrees`, spread evenly over the cone's disc.
Vector3 scatter(const Vector3& aim, float degrees) {
    const Vector3 dir = glm::normalize(aim);
    if (degrees <= 0) return dir;
    // Near vertical, the cross product with worldUp shrinks towards zero and cannot be normalized,
    // so a fixed side axis stands in.
    const Vector3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(worldUp, dir)) : worldRight;
    const Vector3 lift = glm::cross(dir, side);
    // The offset is measured on a disc one unit ahead. For 3 degrees its radius is about 0.052,
    // and a draw of 0.25 lands at half that, about 1.5 degrees off. The cap at 45 keeps the
    // tangent from running away near 90.
    const float off = std::tan(glm::radians(std::min(degrees, 45.0f))) * std::sqrt(Random::value());
    const float around = Random::range(0.0f, 2 * glm::pi<float>());
    return glm::normalize(dir + (side * std::cos(around) + lift * std::sin(around)) * off);
}

} // namespace

void EnemyBrain::reflect(Reflection<EnemyBrain>& r) {
    r.field("viewDistance", &EnemyBrain::viewDistance)
        .field("viewAngle", &EnemyBrain::viewAngle)
        .field("eyeHeight", &EnemyBrain::eyeHeight)
        .field("reactionTime", &EnemyBrain::reactionTime)
        .field("sightMask", &EnemyBrain::sightMask)
        .field("walkSpeed", &EnemyBrain::walkSpeed)
        .field("runSpeed", &EnemyBrain::runSpeed)
        .field("patrolRadius", &EnemyBrain::patrolRadius)
        .field("preferredRange", &EnemyBrain::preferredRange)
        .field("useCover", &EnemyBrain::useCover)
        .field("coverSearchRadius", &EnemyBrain::coverSearchRadius)
        .field("coverSeconds", &EnemyBrain::coverSeconds)
        .field("burst", &EnemyBrain::burst)
        .field("damage", &EnemyBrain::damage)
        .field("fireInterval", &EnemyBrain::fireInterval)
        .field("spread", &EnemyBrain::spread)
        .field("range", &EnemyBrain::range)
        .field("gunHeight", &EnemyBrain::gunHeight)
        .field("shotNoiseRadius", &EnemyBrain::shotNoiseRadius)
        .field("shotSound", &EnemyBrain::shotSound)
        .field("muzzleFlash", &EnemyBrain::muzzleFlash)
        .field("flashSeconds", &EnemyBrain::flashSeconds)
        .method("hideMuzzleFlash", &EnemyBrain::hideMuzzleFlash);
}
SH_REFLECT(EnemyBrain);

void EnemyBrain::start() {
    capsule_ = getComponent<CharacterController>();
    if (!capsule_) Log::error("EnemyBrain on \"" + name() + "\" needs a CharacterController to move");
    // Patrol strolls are centred on this spot for good, wherever the enemy later goes.
    home_ = transform().position();
    if (muzzleFlash) muzzleFlash->setActive(false);
}

GameObject* EnemyBrain::player() {
    // The found player is kept and looked up again only when it is gone or inactive, so a replaced
    // player is picked up.
    if (!player_ || !player_->activeInHierarchy()) player_ = findPlayer();
    return player_.get();
}

bool EnemyBrain::canSee(GameObject& target, bool withinCone) const {
    const Vector3 eye = transform().position() + Vector3(0, eyeHeight, 0);
    const Vector3 to = chestOf(target) - eye;
    const float distance = glm::length(to);
    if (distance > viewDistance) return false;
    if (withinCone && distance > 1e-3f) {
        // The angle is the whole cone, so half is compared: 110 degrees gives 55 either side, a
        // cosine of about 0.57. A smaller dot product means the target lies outside.
        const float cosHalf = std::cos(glm::radians(std::clamp(viewAngle, 0.0f, 360.0f) * 0.5f));
        if (glm::dot(glm::normalize(to), transform().forward()) < cosHalf) return false;
    }
    RaycastHit hit;
    // The ray stops at the target's chest, so meeting nothing means a clear view. If something is
    // hit, it must belong to the target, otherwise it stands in the way.
    if (!Physics::raycast(eye, to, hit, distance, sightMask)) return true;
    return hit.gameObject && isPartOf(*hit.gameObject, target);
}

void EnemyBrain::heardShot(const Vector3&) {
    // A shot heard in another state is ignored, so steady gunfire cannot keep restarting the
    // reaction time.
    if (state_ == EnemyState::Patrol) notice();
}

void EnemyBrain::notice() {
    state_ = EnemyState::Reacting;
    reactLeft_ = reactionTime;
}

// Runs after the reaction time and again after each burst from cover. Clearing coverChosen_ makes
// takeCover() search afresh from where the enemy and the player now are.
void EnemyBrain::engage() {
    shotsThisBurst_ = 0;
    coverChosen_ = false;
    phaseTime_ = 0;
    coverTime_ = 0;
    state_ = useCover ? EnemyState::TakingCover : EnemyState::Attacking;
}

void EnemyBrain::update() {
    CharacterController* capsule = capsule_.get();
    if (!capsule) return;
    const float dt = Time::deltaTime();
    // Runs down in every state, so time spent in cover counts towards the next shot.
    cooldown_ = std::max(cooldown_ - dt, 0.0f);
    GameObject* target = player();
    switch (state_) {
    case EnemyState::Patrol:
        if (target && canSee(*target, true))
            notice();
        else
            walk_.wander(*capsule, home_, patrolRadius, walkSpeed);
        break;
    case EnemyState::Reacting:
        if (target) walk_.stand(*capsule, target->transform().position());
        reactLeft_ -= dt;
        if (reactLeft_ <= 0) engage();
        break;
    case EnemyState::Attacking:
        if (target)
            attack(*target, dt);
        else
            walk_.stand(*capsule, transform().position() + transform().forward());
        break;
    case EnemyState::TakingCover:
        if (target)
            takeCover(*target, dt);
        else
            walk_.stand(*capsule, transform().position() + transform().forward());
        break;
    }
}

void EnemyBrain::attack(GameObject& target, float) {
    CharacterController& capsule = *capsule_;
    const Vector3 at = target.transform().position();
    // Once alerted the enemy needs only a clear line, not the view cone, so it cannot be lost by
    // stepping behind it.
    const bool sees = canSee(target, false);
    const float distance = glm::length(flat(at - transform().position()));
    // Once it knows where the player is it hunts: out of sight or too far, it closes in.
    if (!sees || distance > preferredRange)
        walk_.toward(capsule, at, runSpeed);
    else
        walk_.stand(capsule, at);
    // Firing depends on sight and cooldown, not on distance, so it also shoots on the run while
    // closing in.
    if (!sees || cooldown_ > 0) return;
    fireAt(target);
    cooldown_ = fireInterval;
    // With burst at 3 the third shot sends it back to cover; a burst of 0 or less counts as 1.
    if (useCover && ++shotsThisBurst_ >= std::max(burst, 1)) engage();
}

void EnemyBrain::takeCover(GameObject& target, float dt) {
    CharacterController& capsule = *capsule_;
    // One search per engage(): the spot then stays fixed, even if the player moves round it.
    if (!coverChosen_) {
        coverChosen_ = true;
        CoverQuery q;
        q.from = transform().position();
        q.threat = chestOf(target);
        q.searchRadius = coverSearchRadius;
        q.clearance = capsule.radius() + 0.25f;
        q.height = std::min(eyeHeight, 1.2f);
        // The target's own layer is left out, otherwise the player's body could pass for an
        // obstacle to hide behind.
        q.mask = sightMask & ~Layers::bit(target.layer());
        const auto spot = findCover(q);
        hasCover_ = spot.has_value();
        if (hasCover_) coverSpot_ = *spot;
    }
    if (!hasCover_) { // nowhere to hide: stand and fight
        state_ = EnemyState::Attacking;
        return;
    }
    phaseTime_ += dt;
    const Vector3 at = transform().position();
    // The time limit counts as arrival, so an enemy that cannot reach its spot waits out
    // coverSeconds where it is and then fights, instead of pushing on forever.
    const bool there = glm::length(flat(coverSpot_ - at)) < atCoverWithin || phaseTime_ > coverGiveUpSeconds;
    if (!there) {
        walk_.toward(capsule, coverSpot_, runSpeed);
        return;
    }
    walk_.stand(capsule, target.transform().position());
    coverTime_ += dt;
    if (coverTime_ >= coverSeconds) {
        shotsThisBurst_ = 0;
        state_ = EnemyState::Attacking; // lean out and fire a burst
    }
}

void EnemyBrain::fireAt(GameObject& target) {
    const Vector3 origin =
        transform().position() + Vector3(0, gunHeight, 0) + flat(transform().forward()) * muzzleAhead;
    // Aimed from the muzzle point rather than the eye, so the line of fire differs a little from
    // the line of sight and may be blocked when the view is not.
    const Vector3 dir = scatter(chestOf(target) - origin, spread);
    ++shotsFired_;
    RaycastHit hit;
    // Only the first thing met matters: a shot stopped by something else does no damage, though
    // sound, flash and noise still follow.
    if (Physics::raycast(origin, dir, hit, range, sightMask) && hit.gameObject && isPartOf(*hit.gameObject, target))
        hit.gameObject->sendMessageUpwards("Damage", damage, false);
    if (shotSound) {
        if (auto* source = getComponent<AudioSource>())
            source->playOneShot(shotSound.value);
        else
            AudioSource::playClipAtPoint(shotSound.value, origin);
    }
    if (GameObject* flash = muzzleFlash.get()) {
        flash->setActive(true);
        // The name must match the one registered in reflect(), so rename both together.
        invoke("hideMuzzleFlash", flashSeconds);
    }
    NoiseEvents::reportShot(origin, shotNoiseRadius);
}

void EnemyBrain::onDisable() {
    NoiseListener::onDisable();
    hideMuzzleFlash(); // a brain switched off mid-shot (its body died) leaves no flash burning
}

void EnemyBrain::hideMuzzleFlash() {
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

} // namespace sh
