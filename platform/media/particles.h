#pragma once
// Particle effects: smoke, sparks, fire, debris, muzzle flashes and dust, simulated on the CPU
// on scaled game time (time scale 0 freezes them) from a generator seeded per system, so the
// same seed gives the same particles. The renderer reads `particles()` — world positions,
// sizes, colours and rotations — and draws each as a camera-facing quad.
#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"
#include "platform/media/material.h"
#include "platform/media/texture.h"

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace sh {

// A constant (min == max) or a value picked uniformly between min and max per particle.
struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    static void reflect(Reflection<FloatRange>& r);
};

// A constant colour or one mixed between two (each channel by the same random amount).
struct ColorRange {
    Color min;
    Color max;
    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}
    ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    static void reflect(Reflection<ColorRange>& r);
};

// A key of colour over lifetime (0 at birth, 1 at death; alpha included), or of size.
struct GradientKey {
    float t = 0;
    Color color;
    static void reflect(Reflection<GradientKey>& r);
};
struct SizeKey {
    float t = 0;
    float size = 1; // times the particle's start size
    static void reflect(Reflection<SizeKey>& r);
};

// A burst of `count` particles `time` seconds into each cycle of the system's duration.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void reflect(Reflection<ParticleBurst>& r);
};

// Where particles start and which way they fly (in the object's frame, cones and boxes along +z).
enum class ParticleShape { Point, Sphere, Cone, Box };
std::span<const EnumEntry> enumEntries(ParticleShape*);

// Local: particles ride along with the object (a torch's flame); World: once born they stay
// where they are in the world when it moves (smoke from a moving barrel).
enum class SimulationSpace { Local, World };
std::span<const EnumEntry> enumEntries(SimulationSpace*);

// Billboard: a quad facing the camera. StretchedBillboard: facing the camera but drawn along
// the particle's velocity, `lengthScale` times as long as it is wide (sparks).
enum class ParticleRenderMode { Billboard, StretchedBillboard };
std::span<const EnumEntry> enumEntries(ParticleRenderMode*);

// Alpha: colour blended over the scene by alpha (smoke, dust, debris); Additive: light added
// (fire, sparks, flashes) and never sorted.
enum class ParticleBlend { Alpha, Additive };
std::span<const EnumEntry> enumEntries(ParticleBlend*);

// One live particle as the renderer needs it: all in world space.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0}; // metres per second; for stretched billboards
    float size = 1;            // quad edge in metres
    float rotation = 0;        // degrees about the view axis
    Color color;               // with alpha
    float age = 0;             // seconds since birth
    float lifetime = 1;        // seconds it lives in all
};

// Everything that says how a system looks and moves; presets are values of it.
struct ParticleSettings {
    // Main
    float duration = 5; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};   // degrees
    FloatRange angularVelocity{0}; // degrees per second
    ColorRange startColor{Color{1, 1, 1, 1}};
    float gravityModifier = 0; // times the world's gravity (9.81 m/s² down)
    float damping = 0;         // share of speed lost per second, 0..; 2 roughly halves it in 0.35 s
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    int seed = 0; // 0: taken from the engine's Random when the system first plays or emits

    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;           // sphere; cone's base
    float angle = 25;           // cone's half-angle, degrees
    Vector3 boxSize{1, 1, 1};   // box
    bool emitFromShell = false; // sphere: on the surface only

    // Over lifetime (empty lists leave start values unchanged)
    std::vector<GradientKey> colorOverLifetime; // multiplies the start colour; 2–4 keys
    std::vector<SizeKey> sizeOverLifetime;

    // Rendering
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleBlend blend = ParticleBlend::Alpha;
    float lengthScale = 2;    // stretched billboards
    Asset<Texture> texture;   // null: a soft round dot
    Asset<Material> material; // when set the renderer uses it instead of `texture` and `blend`
};

// Emits and simulates particles from its object. Settings are public fields (as in a scene
// file); `apply` sets them all at once from a preset.
class ParticleSystem final : public Behaviour, public ParticleSettings {
public:
    ParticleSystem() = default;

    void apply(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }

    // Starts (or restarts) a cycle: emission runs again from time 0. Live particles stay.
    void play();
    // Emission ends; particles alive go on until their lifetime is over.
    void stop();
    // Removes every live particle at once (emission goes on if playing).
    void clear();
    // Emits `count` particles now, playing or not, emission on or not (up to maxParticles).
    void emit(int count);
    void setEmissionEnabled(bool enabled) { emissionEnabled = enabled; }
    // Advances the simulation by `dt` seconds; update does this with the frame's game time.
    void simulate(float dt);

    bool isPlaying() const { return playing_; } // emitting: played, not stopped or run out
    bool isAlive() const { return playing_ || !live_.empty(); }
    int particleCount() const { return static_cast<int>(live_.size()); }
    float time() const { return time_; } // seconds into the current cycle
    // The live particles, world space, in no particular order.
    std::span<const Particle> particles() const { return live_; }

    static void reflect(Reflection<ParticleSystem>& r);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

private:
    // What only the simulation needs, beside each Particle (same index).
    struct Motion {
        Vector3 position; // in simulation space
        Vector3 velocity;
        float startSize;
        Color startColor;
        float angularVelocity;
    };
    float pick(const FloatRange& r);
    float unit();
    void seedIfNeeded();
    void spawn(int count);
    void spawnOne();
    void refreshWorld(); // positions and velocities of local-space particles into world space

    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::vector<Particle> live_;
    std::vector<Motion> motion_;
};

// The game's stock effects, tuned for metre-scale rooms. Put one on an object with
// `system->apply(ParticlePresets::sparks())`, then tweak fields as needed.
struct ParticlePresets {
    static ParticleSettings smoke();       // slow grey puffs rising and spreading, looping
    static ParticleSettings sparks();      // one burst of fast bright streaks that fall
    static ParticleSettings fire();        // looping flickering flame, additive
    static ParticleSettings debris();      // one burst of chunks thrown out, falling hard
    static ParticleSettings muzzleFlash(); // a handful of short bright flashes along +z
    static ParticleSettings dustPuff();    // one soft burst of dust that settles
};

} // namespace sh
