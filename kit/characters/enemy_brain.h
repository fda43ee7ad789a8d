#pragma once
// An enemy's mind. It patrols about where it was placed until it notices the player (the
// object tagged "Player"): by sight, within its view cone and range with nothing in between,
// or by the sound of a shot. After its reaction time it closes in to its preferred range, or,
// when it fights from cover, hides behind the nearest obstacle and leans out for bursts; it
// shoots at the player's chest with some spread, and a hit sends "Damage" up the player's
// hierarchy.
#include "game/weaponkit/noise_events.h"
#include "kit/characters/character_walk.h"
#include "platform/media/audio.h"
#include "platform/physics/layers.h"

#include <array>
#include <span>

namespace sh {

class CharacterController;

enum class EnemyState { Patrol, Reacting, Attacking, TakingCover };
inline std::span<const EnumEntry> enumEntries(EnemyState*) {
    static constexpr std::array<EnumEntry, 4> names{
        {{"Patrol", 0}, {"Reacting", 1}, {"Attacking", 2}, {"TakingCover", 3}}};
    return names;
}

class EnemyBrain final : public NoiseListener {
public:
    // Noticing.
    float viewDistance = 30;
    float viewAngle = 110; // the whole cone, degrees
    float eyeHeight = 1.6f;
    float reactionTime = 0.6f;
    // What blocks sight and shots: everything but IgnoreRaycast and the enemies' own layer.
    int sightMask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Enemy));
    // Moving.
    float walkSpeed = 1.2f;
    float runSpeed = 3.5f;
    float patrolRadius = 3;
    float preferredRange = 8;
    bool useCover = false;
    float coverSearchRadius = 8;
    float coverSeconds = 2;
    int burst = 3; // shots per lean out of cover
    // Shooting.
    float damage = 10;
    float fireInterval = 0.7f;
    float spread = 3; // degrees off the aim, at most
    float range = 60;
    float gunHeight = 1.4f;
    float shotNoiseRadius = 25;
    Asset<AudioClip> shotSound;
    Ref<GameObject> muzzleFlash; // shown for a moment at each shot; optional
    float flashSeconds = 0.05f;

    EnemyState state() const { return state_; }
    bool hasNoticedPlayer() const { return state_ != EnemyState::Patrol; }
    int shotsFired() const { return shotsFired_; }

    void heardShot(const Vector3& at) override;
    void hideMuzzleFlash();

    void start() override;
    void update() override;
    void onDisable() override;
    static void reflect(Reflection<EnemyBrain>& r);

private:
    GameObject* player();
    bool canSee(GameObject& target, bool withinCone) const;
    void notice();
    void engage();
    void attack(GameObject& target, float dt);
    void takeCover(GameObject& target, float dt);
    void fireAt(GameObject& target);

    Ref<CharacterController> capsule_;
    Ref<GameObject> player_;
    CharacterWalk walk_;
    EnemyState state_ = EnemyState::Patrol;
    Vector3 home_{0};
    float reactLeft_ = 0;
    float cooldown_ = 0;
    int shotsThisBurst_ = 0;
    bool coverChosen_ = false;
    bool hasCover_ = false;
    Vector3 coverSpot_{0};
    float phaseTime_ = 0;
    float coverTime_ = 0;
    int shotsFired_ = 0;
};

} // namespace sh
