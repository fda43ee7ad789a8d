#include "platform/media/particles.h"
#include "platform/media/render.h"

#include "platform/engine.h"
#include "runtime/particles/live_particle_systems.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sh {
namespace {

// Particles fall with the same pull as everything else in the game, without asking the
// physics world for it: effects must not bring physics up in scenes that have none.
constexpr Vector3 gravity{0, -9.81f, 0};

Color mix(const Color& a, const Color& b, float s) {
    return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color gradientAt(const std::vector<GradientKey>& keys, float t) {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().t) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            return span > 0 ? mix(keys[i - 1].color, keys[i].color, (t - keys[i - 1].t) / span) : keys[i].color;
        }
    return keys.back().color;
}

float sizeAt(const std::vector<SizeKey>& keys, float t) {
    if (keys.empty()) return 1;
    if (t <= keys.front().t) return keys.front().size;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float s = span > 0 ? (t - keys[i - 1].t) / span : 1;
            return keys[i - 1].size + (keys[i].size - keys[i - 1].size) * s;
        }
    return keys.back().size;
}

} // namespace

float ParticleSystem::unit() {
    // The top 24 bits as a float in [0, 1): the same numbers on every standard library,
    // which a std:: distribution does not promise.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::pick(const FloatRange& r) { return r.min == r.max ? r.min : r.min + (r.max - r.min) * unit(); }

void ParticleSystem::awake() { seedIfNeeded(); }

void ParticleSystem::seedIfNeeded() {
    if (!seeded_) {
        rng_.seed(seed != 0 ? static_cast<std::uint32_t>(seed) : static_cast<std::uint32_t>(Random::range(1, INT_MAX)));
        seeded_ = true;
    }
}

void ParticleSystem::onEnable() {
    if (World* w = World::current()) w->module<LiveParticleSystems>().add(*this);
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onDisable() {
    if (World* w = World::current())
        if (auto* live = w->findModule<LiveParticleSystems>()) live->remove(*this);
}

void ParticleSystem::play() {
    // A seed set after the object woke (tests, replays) still takes effect on the next play.
    if (seed != 0) rng_.seed(static_cast<std::uint32_t>(seed));
    seeded_ = true;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() {
    live_.clear();
    motion_.clear();
}

void ParticleSystem::emit(int count) {
    spawn(count);
    if (simulationSpace == SimulationSpace::Local) refreshWorld();
}

void ParticleSystem::spawn(int count) {
    // The player's particles switch: off, nothing is emitted, bursts and breakage included.
    if (!GraphicsSwitches::particles()) return;
    seedIfNeeded();
    int room = std::max(maxParticles, 0) - static_cast<int>(live_.size());
    for (int i = 0; i < std::min(count, room); ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
    auto onSphere = [this] {
        float z = 2 * unit() - 1;
        float phi = 6.2831853f * unit();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(phi), r * std::sin(phi), z);
    };
    switch (shape) {
    case ParticleShape::Point:
        direction = onSphere();
        break;
    case ParticleShape::Sphere: {
        direction = onSphere();
        float r = emitFromShell ? radius : radius * std::cbrt(unit());
        position = direction * r;
        break;
    }
    case ParticleShape::Cone: {
        // Directions spread evenly over the cap within `angle` of +z; the start point lies on
        // the base disc in the same compass direction, so the spray widens as it goes.
        float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 90.0f)));
        float cosTheta = 1 - unit() * (1 - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float phi = 6.2831853f * unit();
        direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        float r = radius * std::sqrt(unit());
        position = {r * std::cos(phi), r * std::sin(phi), 0};
        break;
    }
    case ParticleShape::Box:
        position = {(unit() - 0.5f) * boxSize.x, (unit() - 0.5f) * boxSize.y, (unit() - 0.5f) * boxSize.z};
        break;
    }

    Motion m;
    float speedNow = pick(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        m.position = transform().transformPoint(position);
        m.velocity = glm::normalize(transform().transformDirection(direction)) * speedNow;
    } else {
        m.position = position;
        m.velocity = direction * speedNow;
    }
    m.startSize = pick(startSize);
    float c = unit();
    m.startColor = mix(startColor.min, startColor.max, c);
    m.angularVelocity = pick(angularVelocity);

    Particle p;
    p.position = m.position;
    p.velocity = m.velocity;
    p.lifetime = pick(startLifetime);
    p.rotation = pick(startRotation);
    p.size = m.startSize * sizeAt(sizeOverLifetime, 0);
    p.color = times(m.startColor, gradientAt(colorOverLifetime, 0));
    live_.push_back(p);
    motion_.push_back(m);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    Vector3 pull = gravity * gravityModifier;
    if (simulationSpace == SimulationSpace::Local) pull = transform().inverseTransformDirection(pull);
    float keep = damping > 0 ? std::exp(-damping * dt) : 1.0f;

    for (std::size_t i = 0; i < live_.size();) {
        Particle& p = live_[i];
        Motion& m = motion_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to the renderer, so the last one fills the gap.
            live_[i] = live_.back();
            live_.pop_back();
            motion_[i] = motion_.back();
            motion_.pop_back();
            continue;
        }
        m.velocity = (m.velocity + pull * dt) * keep;
        m.position += m.velocity * dt;
        float life = p.age / p.lifetime;
        p.rotation += m.angularVelocity * dt;
        p.size = m.startSize * sizeAt(sizeOverLifetime, life);
        p.color = times(m.startColor, gradientAt(colorOverLifetime, life));
        p.position = m.position;
        p.velocity = m.velocity;
        ++i;
    }

    if (playing_) {
        // Emission walks through the cycle in pieces that end at the cycle's end, so a looping
        // system's bursts fire once per cycle however long the frame was.
        float left = dt;
        float cycle = std::max(duration, 0.001f);
        while (left > 0 && playing_) {
            if (time_ >= cycle) time_ = 0;
            float from = time_;
            // The whole rest of the frame, or up to the cycle's end: either ends the loop or
            // wraps, so rounding can never leave a sliver that makes no progress.
            float step = std::min(left, cycle - time_);
            float to = step == left ? time_ + left : cycle;
            left = step == left ? 0.0f : left - step;
            if (emissionEnabled) {
                for (const ParticleBurst& b : bursts)
                    if (b.time >= from && b.time < to) spawn(b.count);
                emitCarry_ += std::max(rateOverTime, 0.0f) * step;
                int n = static_cast<int>(emitCarry_);
                emitCarry_ -= static_cast<float>(n);
                spawn(n);
            }
            time_ = to;
            if (time_ >= cycle && !looping) playing_ = false;
        }
    }
    if (simulationSpace == SimulationSpace::Local) refreshWorld();
}

void ParticleSystem::refreshWorld() {
    const Transform& t = transform();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i].position = t.transformPoint(motion_[i].position);
        live_[i].velocity = t.transformDirection(motion_[i].velocity);
    }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::lateUpdate() {
    // A local system's object may have moved after its update; the renderer sees where it is now.
    if (simulationSpace == SimulationSpace::Local && !live_.empty()) refreshWorld();
}

} // namespace sh
