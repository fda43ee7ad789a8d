#include "kit/autoplay/auto_pilot.h"

#include "game/level/levels_controller.h"
#include "game/level/props/breakable_prop.h"
#include "game/weaponkit/firearm.h"
#include "kit/autoplay/aim_point.h"
#include "kit/autoplay/vantage.h"
#include "kit/characters/character_body.h"
#include "kit/characters/head_hitbox.h"
#include "kit/characters/player_target.h"
#include "platform/media/render.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sh {
namespace {

// What the guns' rays see: everything but "IgnoreRaycast" and the player.
constexpr int shotMask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player));
// What a walker bumps into: the same, less loose debris.
constexpr int walkMask = shotMask & ~Layers::bit(Layers::Debris);
constexpr float maxTurn = 360;       // degrees per second the bot turns the view at most
constexpr float targetPatience = 25; // seconds on one target before trying the others first
constexpr float goalPatience = 6;    // seconds to reach a vantage point
constexpr float chasePatience = 2;   // seconds before a walking target's vantage point is sought again
constexpr float forgetAfter = 20;    // seconds a target given up stays at the back of the queue
constexpr float noViewFor = 10;      // seconds a target no reachable spot sees is left alone

std::string metres(const Vector3& p) { return std::to_string(p.x) + "," + std::to_string(p.z); }

float wrap(float degrees) {
    degrees = std::fmod(degrees + 180, 360);
    return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

float yawTowards(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

float radiusOf(const Collider& c) {
    const Vector3 s = c.transform().lossyScale();
    if (auto* box = componentAs<BoxCollider>(&c)) {
        const Vector3 size = box->size() * s;
        return std::max(0.02f, 0.5f * std::min({size.x, size.y, size.z}));
    }
    if (auto* sphere = componentAs<SphereCollider>(&c)) return std::max(0.02f, sphere->radius() * s.x);
    return 0.05f;
}

// A breakable prop the hit handler would break, not broken yet.
bool unbroken(const GameObject& o) {
    const BreakableProp* p = BreakableProp::on(o);
    return p && !p->broken();
}

bool same(const Ref<GameObject>& a, const GameObject* b) { return a && a.get() == b; }

} // namespace

bool AutoPilot::attach() {
    if (player_ && block_ && look_ && selector_) return true;
    GameObject* p = findPlayer();
    if (!p) return false;
    player_ = p;
    block_ = p->getComponent<FpInputBlock>();
    look_ = p->getComponent<YawLook>();
    selector_ = p->getComponent<WeaponSelector>();
    if (!block_ || !look_ || !selector_) {
        Log::error("autoplay: the player has no input block, look or weapon selector to drive");
        return false;
    }
    // The bot is the player's scheme now: the touch layout would write the same block.
    for (GameObject* root : GameObject::findGameObjectsWithTag("TouchControls")) root->setActive(false);
    lastPosition_ = p->transform().position();
    lastMoved_ = Time::time();
    return true;
}

void AutoPilot::clearHeldInputs() {
    if (!block_) return;
    block_->strafeAxis = block_->forwardAxis = block_->lookHorizontal = block_->lookVertical = 0;
    block_->fireHeld = block_->aimHeld = false;
}

Vector3 AutoPilot::eye() const {
    if (const Camera* cam = Camera::main()) return cam->transform().position();
    return player_->transform().position() + Vector3(0, 1.75f, 0);
}

Firearm* AutoPilot::gunInHand() const {
    GameObject* held = selector_ ? selector_->weaponInHand() : nullptr;
    return held ? held->getComponent<Firearm>() : nullptr;
}

std::vector<AutoPilot::Target> AutoPilot::targets() {
    std::vector<Target> out;
    friendlies_.clear();
    LevelsController* levels = LevelsController::instence.get();
    if (!levels || !levels->currentLevel) return out;
    for (const Wave& wave : levels->currentLevel->levelsWave) {
        if (!wave.waveParent || !wave.waveParent->activeInHierarchy()) continue;
        for (Collider* c : wave.waveParent->getComponentsInChildren<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->gameObject().layer() != Layers::Breakable) continue;
            // Whole props only: their pieces share the layer once they are broken.
            if (!unbroken(c->gameObject())) continue;
            out.push_back({&c->gameObject(), aimPointOf(*c), radiusOf(*c)});
        }
        for (CharacterBody* body : wave.waveParent->getComponentsInChildren<CharacterBody>()) {
            if (body->isDead() || !body->isActiveAndEnabled()) continue;
            if (body->friendly) {
                friendlies_.push_back(&body->gameObject());
                continue;
            }
            // While the level still asks for head shots, a standing enemy is shot in the head.
            if (headShotsOwed())
                if (HeadHitbox* head = body->getComponentInChildren<HeadHitbox>())
                    if (auto* box = head->getComponent<BoxCollider>()) {
                        out.push_back({&body->gameObject(), head->transform().transformPoint(box->center()), 0.08f});
                        continue;
                    }
            out.push_back({&body->gameObject(), chestOf(body->gameObject()), 0.2f});
        }
    }
    return out;
}

bool AutoPilot::headShotsOwed() {
    LevelsController* levels = LevelsController::instence.get();
    return levels && levels->currentLevel && levels->levelsHeadshot < levels->currentLevel->headShotCount;
}

bool AutoPilot::visible(const Target& t, const Vector3& from) const {
    const Vector3 d = t.aim - from;
    const float distance = glm::length(d);
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::raycast(from, d / distance, hit, distance + 0.5f, shotMask, QueryTriggerInteraction::Ignore))
        return false;
    return hit.gameObject && isPartOf(*hit.gameObject, *t.object);
}

bool AutoPilot::seenFrom(const Target& t, const Vector3& from) const {
    if (!visible(t, from)) return false;
    // And from a hand's breadth round that eye, across the line of sight and up and down: a
    // spot that only glimpses the target through a slit loses it to the walker's last step.
    Vector3 across = glm::cross(t.aim - from, Vector3(0, 1, 0));
    if (glm::length(across) < 1e-4f) return true;
    across = glm::normalize(across) * 0.12f;
    for (const Vector3& off : {across, -across, Vector3(0, 0.1f, 0), Vector3(0, -0.1f, 0)})
        if (!visible(t, from + off)) return false;
    return true;
}

const AutoPilot::Target* AutoPilot::choose(const std::vector<Target>& all) {
    const Vector3 from = eye();
    const Target* best = nullptr;
    float bestScore = 0;
    for (const Target& t : all) {
        // Seen targets first, then the nearest; the current one keeps a small bonus so the
        // bot does not dither between two.
        float score = glm::length(t.aim - from);
        // Out of sight, the nearest by walking: the one across the wall may be rooms away.
        if (!visible(t, from)) score = 100 + way_.walkTo(player_->transform().position(), t.aim, score);
        if (givenUp(*t.object)) score += 1000;
        if (same(current_, t.object.get())) score -= 1;
        if (!best || score < bestScore) best = &t, bestScore = score;
    }
    if (best && !same(current_, best->object.get())) {
        current_ = best->object;
        currentSince_ = Time::time();
        haveGoal_ = false;
        badVantages_.clear();
    }
    return best;
}

bool AutoPilot::givenUp(const GameObject& o) const {
    const float now = Time::time();
    return std::any_of(givenUp_.begin(), givenUp_.end(),
                       [&](const GivenUp& g) { return same(g.object, &o) && now < g.until; });
}

void AutoPilot::giveUp(GameObject& o, float seconds) {
    const float until = Time::time() + seconds;
    for (GivenUp& g : givenUp_)
        if (same(g.object, &o)) {
            g.until = until;
            return;
        }
    givenUp_.push_back({&o, until});
}

bool AutoPilot::friendlyInTheWay(const Vector3& from, const Vector3& to) const {
    const Vector3 line = to - from;
    const float length2 = glm::dot(line, line);
    if (length2 < 1e-6f) return false;
    for (const Ref<GameObject>& f : friendlies_) {
        if (!f) continue;
        // Knees, chest and head: a spread shot passing any of them closer than a shoulder's
        // width could hit the friendly.
        for (float h : {0.4f, 0.9f, 1.4f}) {
            const Vector3 p = f->transform().position() + Vector3(0, h, 0);
            const float along = glm::dot(p - from, line) / length2;
            if (along <= 0 || along >= 1) continue;
            if (glm::length(from + line * along - p) < 0.45f) return true;
        }
    }
    return false;
}

void AutoPilot::turnTo(const Vector3& point, float& yawError, float& pitchError) {
    const Vector3 d = point - eye();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    yawError = wrap(yawTowards(d) - look_->yaw());
    pitchError = glm::degrees(std::atan2(d.y, std::max(flat, 1e-4f))) - look_->pitch();
    // The block's values reach the look a frame late: half the error per frame settles
    // without overshooting.
    const float most = maxTurn * Time::deltaTime();
    block_->lookHorizontal = std::clamp(yawError * 0.5f, -most, most) / std::max(look_->sensitivityX, 1e-3f);
    block_->lookVertical = std::clamp(pitchError * 0.5f, -most, most) / std::max(look_->sensitivityY, 1e-3f);
}

bool AutoPilot::walkable(const Vector3& from, const Vector3& to) const {
    Vector3 d = to - from;
    d.y = 0;
    const float distance = glm::length(d);
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    // The capsule's width at knee height: low furniture stops a walker as well as tall.
    return !Physics::sphereCast(from + Vector3(0, 0.5f, 0), 0.3f, d / distance, hit, distance, walkMask,
                                QueryTriggerInteraction::Ignore);
}

void AutoPilot::steerTo(const Vector3& goal) {
    const Vector3 feet = player_->transform().position();
    Vector3 d = goal - feet;
    d.y = 0;
    if (glm::length(d) < 0.3f) {
        block_->forwardAxis = 0;
        return;
    }
    const float direct = yawTowards(d);
    // The free heading nearest the wished one, looking further round each time.
    float heading = direct;
    for (float off : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
        const float h = glm::radians(direct + off);
        const Vector3 probe = feet + Vector3(std::sin(h), 0, std::cos(h)) * std::min(1.2f, glm::length(d));
        if (walkable(feet, probe)) {
            heading = direct + off;
            break;
        }
    }
    const float h = glm::radians(heading);
    float yawError = 0, pitchError = 0;
    turnTo(eye() + Vector3(std::sin(h), 0, std::cos(h)) * 5.0f, yawError, pitchError);
    block_->forwardAxis = std::abs(yawError) < 35 ? 1.0f : 0.2f;
}

void AutoPilot::headFor(const Vector3& point) {
    Vector3 d = point - player_->transform().position();
    d.y = 0;
    if (glm::length(d) < 0.05f) return;
    float yawError = 0, pitchError = 0;
    turnTo(eye() + glm::normalize(d) * 5.0f, yawError, pitchError);
    // Turned away: turn on the spot first, or the walker drifts sideways into a door post.
    const float off = std::abs(yawError);
    block_->forwardAxis = off < 30 ? 1.0f : off < 70 ? 0.3f : 0.0f;
}

bool AutoPilot::mapFloor() {
    const LevelsController* levels = LevelsController::instence.get();
    const bool mapped = way_.map(player_->transform().position(), levels ? levels->currentLevel.get() : nullptr,
                                 levels ? levels->levelsWave : -1);
    if (!way_.walking()) haveGoal_ = false;
    return mapped;
}

void AutoPilot::walkPath() {
    const Vector3 feet = player_->transform().position();
    if (!way_.walking()) return;
    if (way_.strayed(feet)) {
        haveGoal_ = false; // pushed off it (a door, a character): a new path next frame
        return;
    }
    headFor(way_.steerPoint(feet));
}

void AutoPilot::approach(const Target& t) {
    if (exploring_) exploring_ = false, haveGoal_ = false;
    if (!mapFloor()) {
        steerTo(t.aim); // no map: straight at it, round what is in the way
        return;
    }
    const float now = Time::time();
    const Vector3 feet = player_->transform().position();
    const float patience = t.object->getComponent<CharacterBody>() ? chasePatience : goalPatience;
    if (!haveGoal_ || now - goalSince_ > patience) {
        const int cell = findVantage(
            way_.grid(), way_.walkingFrom(feet), t.aim, eye().y - feet.y,
            [&](const Vector3& e) { return seenFrom(t, e); }, badVantages_);
        if (cell < 0) {
            Log::info("autoplay: no spot in reach sees " + t.object->name() + "; leaving it for now");
            giveUp(*t.object, noViewFor);
            current_ = {};
            haveGoal_ = false;
            return;
        }
        haveGoal_ = way_.planTo(feet, cell);
        goalSince_ = now;
        arrivedSince_ = -1;
    }
    if (way_.arrived(feet)) {
        // There, and still not in view (the eye is not quite over the cell's centre): face it,
        // and after a moment try another spot.
        if (arrivedSince_ < 0) arrivedSince_ = now;
        float yawError = 0, pitchError = 0;
        turnTo(t.aim, yawError, pitchError);
        if (now - arrivedSince_ > 0.6f) badVantages_.push_back(way_.goalCell()), haveGoal_ = false;
        return;
    }
    walkPath();
}

void AutoPilot::explore() {
    if (!exploring_) exploring_ = true, haveGoal_ = false;
    const Vector3 feet = player_->transform().position();
    const float now = Time::time();
    if (!haveGoal_ || way_.arrived(feet) || now - goalSince_ > 3 * goalPatience) {
        haveGoal_ = way_.planLookRound(feet);
        goalSince_ = now;
        if (haveGoal_) Log::info("autoplay: nothing in sight; looking round at " + metres(way_.goal()));
    }
    walkPath();
}

void AutoPilot::engage(const Target& t, const std::vector<Target>& all) {
    const float now = Time::time();
    float yawError = 0, pitchError = 0;
    const float distance = glm::length(t.aim - eye());

    // A bunch of props close together is worth a grenade.
    int near = 0;
    for (const Target& o : all) near += glm::length(o.aim - t.aim) < 2.5f ? 1 : 0;
    // Not with a friendly anywhere near the blast.
    const bool spare = std::any_of(friendlies_.begin(), friendlies_.end(), [&](const Ref<GameObject>& f) {
        return f && glm::length(f->transform().position() - t.aim) < 5;
    });
    // A blast's kills are no head shots: not at an enemy while the level still wants them.
    const bool wantsHead = t.object->getComponent<CharacterBody>() && headShotsOwed();
    if (near >= 3 && !spare && !wantsHead && distance > 4 && distance < 14 && selector_->grenade > 0 && now - lastGrenade_ > 4) {
        // Lob it: a little above the group, so it lands among them.
        turnTo(t.aim + Vector3(0, distance * 0.25f, 0), yawError, pitchError);
        if (std::abs(yawError) < 3 && std::abs(pitchError) < 3) {
            block_->grenadeHeld = true;
            grenadeRelease_ = now + 0.2f;
            lastGrenade_ = now;
            ++grenades_;
            Log::info("autoplay: grenade at " + t.object->name() + " and " + std::to_string(near - 1) + " more");
        }
        return;
    }

    turnTo(t.aim, yawError, pitchError);
    block_->aimHeld = distance > 3;
    // On target when the error is smaller than the target seen from here, with a floor for
    // the spread of the gun.
    const float tolerance = std::max(0.4f, glm::degrees(std::atan2(t.radius * 0.6f, std::max(distance, 0.1f))));
    const bool onTarget = std::abs(yawError) < tolerance && std::abs(pitchError) < tolerance;
    // A friendly near the line of fire: hold it, and step aside until the line is clear.
    const bool clear = !friendlyInTheWay(eye(), t.aim);
    if (!clear) block_->strafeAxis = std::fmod(now, 4.0f) < 2 ? 1.0f : -1.0f;
    const bool firing = onTarget && clear;
    block_->fireHeld = firing;
    if (firing && !wasFiring_) ++shots_;
    wasFiring_ = firing;
    // Too far for a good shot, or standing in the open: step closer. Right over or under it,
    // past where the view tilts: step back.
    const Vector3 d = t.aim - eye();
    const float tilt = glm::degrees(std::atan2(d.y, std::max(std::sqrt(d.x * d.x + d.z * d.z), 1e-4f)));
    const bool tooSteep = tilt > look_->maximumY - 5 || tilt < look_->minimumY + 5;
    block_->forwardAxis = tooSteep ? -1.0f : distance > 12 && std::abs(yawError) < 20 ? 1.0f : 0.0f;
}

void AutoPilot::tidy() {
    Firearm* gun = gunInHand();
    if (!gun || gun->isreloading || gun->currentammo >= gun->clipSize || gun->ammo <= 0) return;
    block_->reloadPressed = true;
    reloadRelease_ = Time::time() + 0.2f;
}

void AutoPilot::step() {
    if (!attach()) return;
    const float now = Time::time();
    // Pulses end the way the touch buttons' scheduled calls end them.
    if (grenadeRelease_ >= 0 && now >= grenadeRelease_) block_->grenadeHeld = false, grenadeRelease_ = -1;
    if (reloadRelease_ >= 0 && now >= reloadRelease_) block_->reloadPressed = false, reloadRelease_ = -1;
    clearHeldInputs();

    const std::vector<Target> all = targets();
    const Target* t = choose(all);
    if (!t) {
        current_ = {};
        return;
    }
    if (now - currentSince_ > targetPatience) {
        Log::warning("autoplay: could not get at " + t->object->name() + "; trying the others first");
        giveUp(*t->object, forgetAfter);
        current_ = {};
        return;
    }

    // Stuck against something while walking a path: back off a step and find a new one.
    const Vector3 feet = player_->transform().position();
    way_.visit(feet);
    const bool walking = haveGoal_ && !(way_.walking() && way_.arrived(feet));
    if (glm::length(feet - lastPosition_) > 0.3f || !walking) {
        lastPosition_ = feet;
        lastMoved_ = now;
    } else if (now - lastMoved_ > 2) {
        Log::info("autoplay: stuck at " + metres(feet) + "; backing off");
        haveGoal_ = false;
        lastMoved_ = now;
        backUpUntil_ = now + 0.5f;
    }

    if (std::getenv("SH_AUTOPILOT_TRACE") && now - lastTrace_ >= 1) {
        lastTrace_ = now;
        const Vector3 e = eye();
        Log::info("pilot: at " + std::to_string(feet.x) + "," + std::to_string(feet.z) + " yaw " +
                  std::to_string(look_->yaw()) + " pitch " + std::to_string(look_->pitch()) + " target " +
                  t->object->name() + " at " + std::to_string(t->aim.x) + "," + std::to_string(t->aim.y) + "," +
                  std::to_string(t->aim.z) + (visible(*t, e) ? " seen" : " hidden") +
                  (haveGoal_ ? " goal " + metres(way_.goal()) : "") + " ammo " +
                  std::to_string(selector_->currentammo));
    }
    if (visible(*t, eye())) {
        haveGoal_ = false;
        exploring_ = false;
        engage(*t, all);
        return;
    }
    tidy();
    if (now < backUpUntil_) {
        block_->forwardAxis = -0.6f;
        return;
    }
    // Nothing in view and every target left for now: look round the rooms not seen yet.
    if (givenUp(*t->object) && mapFloor())
        explore();
    else
        approach(*t);
}

} // namespace sh
