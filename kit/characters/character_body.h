#pragma once
// A character's hit points and its one death. Every "Damage" that reaches the character (the
// player's shots send it up the hit object's hierarchy) wears the hit points down; the hit
// that takes them to 0 or below kills it: its brains and its movement capsule stop, it topples
// over backwards about its feet and stays where it fell, and the level hears of the death
// once, as an enemy's or as a friendly's.
#include "platform/engine.h"
#include "platform/media/audio.h"

#include <string>

namespace sh {

class CharacterBody final : public Behaviour {
public:
    float hitPoints = 100;
    bool friendly = false;
    float fallSeconds = 0.6f;
    Asset<AudioClip> deathSound; // optional
    // The model part that takes head shots, the box fitted there (in the part's space) and how
    // many times a plain hit a head hit counts.
    std::string headPart = "torso/head";
    Vector3 headSize{0.26f, 0.28f, 0.28f};
    Vector3 headCenter{0, 0.16f, 0};
    float headDamageMultiplier = 4;

    // The "Damage" message. Non-positive amounts and hits on the dead do nothing.
    void Damage(float amount);
    bool isDead() const { return dead_; }

    void awake() override;
    static void reflect(Reflection<CharacterBody>& r);

private:
    void die();
    Sequence fall();

    bool dead_ = false;
};

} // namespace sh
