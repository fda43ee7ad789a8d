// Guns: shots, reloads, the dry click, drawing and putting away.
#include "content/sounds/layers.h"
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

namespace sh {
namespace {

using dsp::Sound;

// What tells one gun from another: how sharp the crack, how deep and long the boom, how
// long the room rings after it.
struct ShotShape {
    float seconds;
    float crackHz, crackGain;
    float bodyFrom, bodyTo, bodyTau, bodyGain;
    float tailTau, tailFrom, tailTo, tailGain;
};

Sound shot(const SynthContext& c, const ShotShape& g) {
    Sound s = c.sound(g.seconds);
    layers::noiseBurst(c, s, 0, 0.06f, 0.0002f, 0.008f, g.crackHz, 0.6f, g.crackGain, 1);
    layers::thump(c, s, 0, g.seconds * 0.6f, g.bodyFrom, g.bodyTo, g.bodyTau, g.bodyGain);
    layers::rumble(c, s, 0, g.seconds, g.tailTau, g.tailFrom, g.tailTo, g.tailGain, 2);
    // An early echo off the walls.
    layers::rumble(c, s, 0.045f, g.seconds - 0.045f, g.tailTau * 0.7f, g.tailFrom * 0.6f, g.tailTo, g.tailGain * 0.35f,
                   3);
    s.fadeEnds();
    return s;
}

// A heavy bolt rifle: deep and long.
Sound shotRifle(const SynthContext& c) {
    return shot(c, {1.3f, 3200, 1.0f, 120, 45, 0.09f, 1.0f, 0.30f, 2500, 200, 0.9f});
}
// A lighter bolt rifle: a sharper crack and a higher, drier boom.
Sound shotSniper(const SynthContext& c) {
    return shot(c, {1.1f, 5200, 1.3f, 190, 80, 0.05f, 0.6f, 0.22f, 4500, 400, 0.7f});
}
Sound shotShotgun(const SynthContext& c) {
    return shot(c, {1.2f, 1800, 0.8f, 90, 38, 0.12f, 1.2f, 0.28f, 1800, 150, 1.2f});
}
// Short, so rapid fire does not smear.
Sound shotMachineGun(const SynthContext& c) {
    return shot(c, {0.35f, 3800, 1.0f, 150, 60, 0.04f, 0.8f, 0.07f, 3000, 400, 0.8f});
}
Sound shotPistol(const SynthContext& c) {
    return shot(c, {0.55f, 4200, 0.9f, 240, 110, 0.035f, 0.6f, 0.10f, 3500, 600, 0.6f});
}

Sound shotRocket(const SynthContext& c) {
    Sound s = c.sound(1.4f);
    layers::thump(c, s, 0, 0.4f, 90, 40, 0.08f, 0.9f);
    layers::noiseBurst(c, s, 0, 0.1f, 0.001f, 0.02f, 1500, 0.7f, 0.8f, 1);
    // The motor: a rushing hiss that rises and trails away.
    auto rng = c.white(2);
    auto band = dsp::Biquad::bandpass(c.hz(700), 0.9f, static_cast<float>(c.rate));
    int n = 0;
    s.add(0.02f, 1.35f, [&](float t) {
        if (++n % 32 == 0) band.retune(c.hz(dsp::sweep(t, 700, 2600, 0.5f)), 0.9f, static_cast<float>(c.rate));
        return band.process(rng.next()) * dsp::attackDecay(t, 0.08f, 0.45f) * 1.4f;
    });
    s.fadeEnds();
    return s;
}

// Metal on metal: a click with a short ring.
void clack(const SynthContext& c, Sound& s, float at, float hz, float gain, int stream) {
    layers::click(c, s, at, hz, gain, stream);
    auto rng = c.white(stream + 500);
    dsp::strike(s, at, layers::randomModes(rng, 4, c.hz(hz * 0.4f), c.hz(hz * 0.9f), 0.04f, gain * 0.15f));
}

// A part sliding along a rail.
void slide(const SynthContext& c, Sound& s, float at, float seconds, float hz, float gain, int stream) {
    layers::noiseBurst(c, s, at, seconds, seconds * 0.3f, seconds * 0.4f, hz, 2.0f, gain, stream);
}

Sound reloadBolt(const SynthContext& c) {
    Sound s = c.sound(0.9f);
    clack(c, s, 0.00f, 2600, 0.8f, 1);        // handle up
    slide(c, s, 0.08f, 0.16f, 3200, 0.6f, 2); // bolt back
    clack(c, s, 0.26f, 2000, 0.9f, 3);        // stop
    slide(c, s, 0.42f, 0.14f, 3600, 0.6f, 4); // forward
    clack(c, s, 0.58f, 2300, 1.0f, 5);        // home
    clack(c, s, 0.70f, 2900, 0.7f, 6);        // handle down
    s.fadeEnds();
    return s;
}

Sound reloadPump(const SynthContext& c) {
    Sound s = c.sound(0.6f);
    slide(c, s, 0.0f, 0.12f, 1500, 0.7f, 1);
    clack(c, s, 0.12f, 1400, 1.0f, 2);
    slide(c, s, 0.24f, 0.10f, 1800, 0.7f, 3);
    clack(c, s, 0.34f, 1700, 1.1f, 4);
    layers::thump(c, s, 0.34f, 0.08f, 260, 180, 0.02f, 0.4f);
    s.fadeEnds();
    return s;
}

Sound reloadMagazine(const SynthContext& c) {
    Sound s = c.sound(1.2f);
    clack(c, s, 0.00f, 2200, 0.8f, 1);        // release
    slide(c, s, 0.03f, 0.12f, 1200, 0.4f, 2); // old one out
    slide(c, s, 0.48f, 0.10f, 1400, 0.4f, 3); // new one in
    clack(c, s, 0.58f, 1600, 1.0f, 4);        // seated
    layers::thump(c, s, 0.58f, 0.08f, 200, 140, 0.025f, 0.5f);
    slide(c, s, 0.82f, 0.08f, 3000, 0.5f, 5); // charging handle
    clack(c, s, 0.92f, 2600, 1.0f, 6);
    s.fadeEnds();
    return s;
}

Sound reloadCartridge(const SynthContext& c) {
    Sound s = c.sound(0.35f);
    slide(c, s, 0.0f, 0.06f, 2500, 0.4f, 1);
    clack(c, s, 0.06f, 3000, 0.9f, 2);
    auto rng = c.white(3);
    dsp::strike(s, 0.06f, layers::randomModes(rng, 3, c.hz(4000), c.hz(6500), 0.05f, 0.2f)); // brass ring
    s.fadeEnds();
    return s;
}

Sound dryClick(const SynthContext& c) {
    Sound s = c.sound(0.15f);
    clack(c, s, 0, 3500, 1.0f, 1);
    s.fadeEnds();
    return s;
}

Sound weaponReady(const SynthContext& c) {
    Sound s = c.sound(0.6f);
    layers::swish(c, s, 0, 0.3f, 600, 1800, 0.6f, 1);
    clack(c, s, 0.3f, 2400, 0.9f, 2);
    clack(c, s, 0.38f, 3000, 0.6f, 3);
    s.fadeEnds();
    return s;
}

Sound weaponHolster(const SynthContext& c) {
    Sound s = c.sound(0.55f);
    layers::swish(c, s, 0, 0.3f, 1600, 500, 0.6f, 1);
    layers::thump(c, s, 0.3f, 0.12f, 170, 110, 0.03f, 0.6f);
    layers::noiseBurst(c, s, 0.3f, 0.08f, 0.002f, 0.02f, 700, 1.0f, 0.5f, 2); // leather
    s.fadeEnds();
    return s;
}

const NamedRecipe table[] = {
    {"shot_rifle", shotRifle},
    {"shot_sniper", shotSniper},
    {"shot_shotgun", shotShotgun},
    {"shot_machine_gun", shotMachineGun},
    {"shot_pistol", shotPistol},
    {"shot_rocket", shotRocket},
    {"reload_bolt", reloadBolt},
    {"reload_pump", reloadPump},
    {"reload_magazine", reloadMagazine},
    {"reload_cartridge", reloadCartridge},
    {"dry_click", dryClick},
    {"weapon_ready", weaponReady},
    {"weapon_holster", weaponHolster},
};

} // namespace

std::span<const NamedRecipe> weaponSounds() { return table; }

} // namespace sh
