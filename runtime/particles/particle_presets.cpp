// The stock effects. Sizes are metres, times seconds; colours fade to zero alpha so nothing
// pops out of view.
#include "platform/media/particles.h"

namespace sh {
namespace {

// Base for the effects that go off once. The zero rate leaves emission to the bursts, so each
// caller sets its own.
ParticleSettings oneShot(float duration) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    s.rateOverTime = 0;
    return s;
}

} // namespace

// At 12 a second and at most 4.5 seconds of life, about 54 puffs are alive at once, well under the
// cap of 200.
ParticleSettings ParticlePresets::smoke() {
    ParticleSettings s;
    s.duration = 4;
    s.looping = true;
    s.rateOverTime = 12;
    s.startLifetime = {3, 4.5f};
    s.startSpeed = {0.3f, 0.6f};
    s.startSize = {0.3f, 0.5f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-20, 20};
    s.startColor = ColorRange{Color{0.45f, 0.45f, 0.45f, 0.6f}, Color{0.6f, 0.6f, 0.6f, 0.6f}};
    s.gravityModifier = -0.02f; // warm smoke drifts up a little faster over time
    s.damping = 0.3f;
    s.shape = ParticleShape::Cone;
    s.angle = 15;
    s.radius = 0.1f;
    // World space leaves puffs already emitted where they are when the emitter moves.
    s.simulationSpace = SimulationSpace::World;
    // Alpha starts at 0 as well, so puffs fade in over the first 15% of their life, 0.6 s for one
    // that lives 4 s.
    s.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // A puff ends about four times as large as it began (2.5 / 0.6).
    s.sizeOverLifetime = {{0, 0.6f}, {1, 2.5f}};
    s.maxParticles = 200;
    return s;
}

ParticleSettings ParticlePresets::sparks() {
    ParticleSettings s = oneShot(0.2f);
    // All 24 sparks leave at time 0. The cap of 100 has room for four such bursts, 96 sparks.
    s.bursts = {{0, 24}};
    s.startLifetime = {0.3f, 0.7f};
    s.startSpeed = {3, 7};
    s.startSize = {0.015f, 0.03f};
    s.startColor = ColorRange{Color{1, 0.85f, 0.4f, 1}, Color{1, 0.6f, 0.2f, 1}};
    s.gravityModifier = 1;
    s.damping = 0.5f;
    s.shape = ParticleShape::Cone;
    s.angle = 35;
    s.radius = 0.02f;
    s.simulationSpace = SimulationSpace::World;
    // Green and blue fall while red stays at 1, so sparks redden as they age; alpha holds until
    // 70% of life and then drops to 0.
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.7f, {1, 0.5f, 0.2f, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
    s.renderMode = ParticleRenderMode::StretchedBillboard;
    s.lengthScale = 4;
    s.blend = ParticleBlend::Additive;
    s.maxParticles = 100;
    return s;
}

// At 40 a second and at most 0.8 s of life, about 32 flames are alive at once, against a cap of
// 120.
ParticleSettings ParticlePresets::fire() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.rateOverTime = 40;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {0.5f, 1.2f};
    s.startSize = {0.2f, 0.35f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-90, 90};
    s.startColor = ColorRange{Color{1, 0.55f, 0.15f, 1}, Color{1, 0.8f, 0.3f, 1}};
    s.gravityModifier = -0.15f; // flames rise
    s.shape = ParticleShape::Cone;
    s.angle = 10;
    s.radius = 0.15f;
    // Local space carries the flames along with a moving emitter, unlike the smoke.
    s.simulationSpace = SimulationSpace::Local;
    s.colorOverLifetime = {
        {0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {0.7f, {1, 0.4f, 0.1f, 0.8f}}, {1, {0.5f, 0.1f, 0, 0}}};
    // Flames shrink to 0.3 of their first size, where smoke and dust grow.
    s.sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    s.blend = ParticleBlend::Additive;
    s.maxParticles = 120;
    return s;
}

ParticleSettings ParticlePresets::debris() {
    ParticleSettings s = oneShot(0.5f);
    s.bursts = {{0, 16}};
    s.startLifetime = {1.5f, 2.5f};
    s.startSpeed = {2, 5};
    s.startSize = {0.03f, 0.08f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-360, 360};
    s.startColor = ColorRange{Color{0.35f, 0.3f, 0.25f, 1}, Color{0.55f, 0.5f, 0.45f, 1}};
    s.gravityModifier = 1;
    s.damping = 0.1f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.1f;
    s.simulationSpace = SimulationSpace::World;
    // Pieces stay opaque for 85% of their life: one that lives 2 s starts to fade at 1.7 s.
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.maxParticles = 64;
    return s;
}

// With a 0.05 s duration and lives of at most 0.07 s, the flash is over almost at once. Five
// particles a shot against a cap of 20 lets four shots overlap.
ParticleSettings ParticlePresets::muzzleFlash() {
    ParticleSettings s = oneShot(0.05f);
    s.playOnAwake = false; // the weapon plays it per shot
    s.bursts = {{0, 5}};
    s.startLifetime = {0.04f, 0.07f};
    s.startSpeed = {0.5f, 2};
    s.startSize = {0.12f, 0.25f};
    // The full range of angles keeps successive flashes from looking alike.
    s.startRotation = {0, 360};
    s.startColor = ColorRange{Color{1, 0.9f, 0.6f, 1}, Color{1, 0.7f, 0.3f, 1}};
    s.shape = ParticleShape::Cone;
    s.angle = 8;
    s.radius = 0.01f;
    s.simulationSpace = SimulationSpace::Local; // stays on the barrel while the gun kicks
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.6f, 0.2f, 0}}};
    s.sizeOverLifetime = {{0, 0.6f}, {1, 1.2f}};
    s.blend = ParticleBlend::Additive;
    s.maxParticles = 20;
    return s;
}

// Starts half transparent, with alpha 0.5 in both start colours.
ParticleSettings ParticlePresets::dustPuff() {
    ParticleSettings s = oneShot(0.3f);
    s.bursts = {{0, 10}};
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {0.3f, 0.9f};
    s.startSize = {0.15f, 0.3f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-30, 30};
    s.startColor = ColorRange{Color{0.6f, 0.55f, 0.45f, 0.5f}, Color{0.75f, 0.7f, 0.6f, 0.5f}};
    s.gravityModifier = 0.05f;
    // The strongest damping set among these presets, so the puff spreads quickly and then hangs,
    // sinking slowly under 0.05 of gravity.
    s.damping = 2;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.1f;
    s.simulationSpace = SimulationSpace::World;
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // Grows to 3.6 times its first size (1.8 / 0.5) while it fades.
    s.sizeOverLifetime = {{0, 0.5f}, {1, 1.8f}};
    s.maxParticles = 40;
    return s;
}

} // namespace sh
