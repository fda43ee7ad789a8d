#include "kit/autoplay/auto_pilot.h"

#include "game/level/levels_controller.h"
#include "game/level/props/breakable_prop.h"
#include "game/weaponkit/firearm.h"
#include "kit/characters/character_body.h"
#include "kit/characters/player_target.h"
#include "platform/media/render.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sh {
namespace {

// What the guns' rays see: everything but "IgnoreRaycast" and the player.
constexpr int shotMask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player));
// What a walker bumps into: the same, less loose debris.
constexpr int walkMask = shotMask & ~Layers::bit(Layers::Debris);
constexpr float maxTurn = 360;       // degrees per second the bot turns the view at most
constexpr float targetPatience = 25; // seconds on one target before trying the others first
constexpr float goalPatience = 6;    // seconds to reach a vantage point

float wrap(float degrees) {
    degrees = std::fmod(degrees + 180, 360);
    return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

float yawTowards(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

Vector3 aimPointOf(const Collider& c) {
    const Transform& t = c.transform();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return t.transformPoint(box->center());
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return t.transformPoint(sphere->center());
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) return t.transformPoint(capsule->center());
    return t.position() + Vector3(0, 0.08f, 0); // convex pieces: props stand on their origin
}

float radiusOf(const Collider& c) {
    const Vector3 s = c.transform().lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Vector3 size = box->size() * s;
        return std::max(0.02f, 0.5f * std::min({size.x, size.y, size.z}));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return std::max(0.02f, sphere->radius() * s.x);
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

std::vector<AutoPilot::Target> AutoPilot::targets() const {
    std::vector<Target> out;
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
            if (body->friendly || body->isDead() || !body->isActiveAndEnabled()) continue;
            out.push_back({&body->gameObject(), chestOf(body->gameObject()), 0.2f});
        }
    }
    return out;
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

const AutoPilot::Target* AutoPilot::choose(const std::vector<Target>& all) {
    const Vector3 from = eye();
    const auto givenUp = [&](const Target& t) {
        return std::any_of(givenUp_.begin(), givenUp_.end(),
                           [&](const Ref<GameObject>& g) { return same(g, t.object.get()); });
    };
    const Target* best = nullptr;
    float bestScore = 0;
    for (const Target& t : all) {
        // Seen targets first, then the nearest; the current one keeps a small bonus so the
        // bot does not dither between two.
        float score = glm::length(t.aim - from);
        if (!visible(t, from)) score += 100;
        if (givenUp(t)) score += 1000;
        if (same(current_, t.object.get())) score -= 1;
        if (!best || score < bestScore) best = &t, bestScore = score;
    }
    if (best && !same(current_, best->object.get())) {
        current_ = best->object;
        currentSince_ = Time::time();
        haveGoal_ = false;
    }
    return best;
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

bool AutoPilot::findVantage(const Target& t, Vector3& out) const {
    const Vector3 feet = player_->transform().position();
    const float eyeHeight = eye().y - feet.y;
    float best = 0;
    bool found = false;
    for (float r : {1.5f, 2.5f, 3.5f, 5.0f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) / 16 * 2 * std::numbers::pi_v<float>;
            Vector3 p(t.aim.x + r * std::sin(a), feet.y, t.aim.z + r * std::cos(a));
            // Room to stand, floor underfoot, and a clear view of the target from there.
            if (!Physics::overlapSphere(p + Vector3(0, 1.0f, 0), 0.4f, walkMask, QueryTriggerInteraction::Ignore)
                     .empty())
                continue;
            if (!Physics::raycast(p + Vector3(0, 0.5f, 0), Vector3(0, -1, 0), 1.0f, walkMask)) continue;
            if (!visible(t, p + Vector3(0, eyeHeight, 0))) continue;
            float cost = glm::length(p - feet);
            if (!walkable(feet, p)) cost += 4; // reached round an obstacle
            if (!found || cost < best) out = p, best = cost, found = true;
        }
        if (found) return true;
    }
    return false;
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

void AutoPilot::approach(const Target& t) {
    const float now = Time::time();
    if (!haveGoal_ || now - goalSince_ > goalPatience) {
        haveGoal_ = findVantage(t, goal_);
        goalSince_ = now;
        if (!haveGoal_) goal_ = t.aim; // walk straight at it and hope the view opens
    }
    steerTo(goal_);
}

void AutoPilot::engage(const Target& t, const std::vector<Target>& all) {
    const float now = Time::time();
    float yawError = 0, pitchError = 0;
    const float distance = glm::length(t.aim - eye());

    // A bunch of props close together is worth a grenade.
    int near = 0;
    for (const Target& o : all) near += glm::length(o.aim - t.aim) < 2.5f ? 1 : 0;
    if (near >= 3 && distance > 4 && distance < 14 && selector_->grenade > 0 && now - lastGrenade_ > 4) {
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
    block_->fireHeld = onTarget;
    if (onTarget && !wasFiring_) ++shots_;
    wasFiring_ = onTarget;
    // Too far for a good shot, or standing in the open: step closer.
    block_->forwardAxis = distance > 12 && std::abs(yawError) < 20 ? 1.0f : 0.0f;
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
        givenUp_.push_back(t->object);
        current_ = {};
        return;
    }

    // Stuck against something while walking: a new vantage point.
    const Vector3 feet = player_->transform().position();
    if (glm::length(feet - lastPosition_) > 0.3f) {
        lastPosition_ = feet;
        lastMoved_ = now;
    } else if (haveGoal_ && now - lastMoved_ > 2) {
        haveGoal_ = false;
        lastMoved_ = now;
    }

    if (std::getenv("SH_AUTOPILOT_TRACE") && now - lastTrace_ >= 1) {
        lastTrace_ = now;
        const Vector3 e = eye();
        Log::info("pilot: at " + std::to_string(feet.x) + "," + std::to_string(feet.z) + " yaw " +
                  std::to_string(look_->yaw()) + " pitch " + std::to_string(look_->pitch()) + " target " +
                  t->object->name() + " at " + std::to_string(t->aim.x) + "," + std::to_string(t->aim.y) + "," +
                  std::to_string(t->aim.z) + (visible(*t, e) ? " seen" : " hidden") +
                  (haveGoal_ ? " goal " + std::to_string(goal_.x) + "," + std::to_string(goal_.z) : "") + " ammo " +
                  std::to_string(selector_->currentammo));
    }
    if (visible(*t, eye())) {
        haveGoal_ = false;
        engage(*t, all);
    } else {
        tidy();
        approach(*t);
    }
}

} // namespace sh
