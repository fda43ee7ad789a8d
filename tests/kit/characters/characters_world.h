#pragma once
// A floor, a stand-in player (a capsule tagged "Player" that records the "Damage" it takes), a
// stand-in level listener, and characters built the way the templates build them: a capsule
// on the Enemy layer, a body, a "torso/head" part for the head box and a brain.
#include "kit/characters/character_body.h"
#include "kit/characters/enemy_brain.h"
#include "kit/characters/friendly_brain.h"
#include "kit/characters/head_hitbox.h"
#include "platform/fpkit/level_reports.h"
#include "tests/physics/physics_fixture.h"

#include <vector>

namespace sh::testing {

class DamageProbe final : public Behaviour {
public:
    std::vector<float> taken;
    void Damage(float amount) { taken.push_back(amount); }
    static void reflect(Reflection<DamageProbe>& r) { r.method("Damage", &DamageProbe::Damage); }
};

class ReportsProbe final : public FpLevelReports {
public:
    int enemies = 0, friendlies = 0, heads = 0, players = 0;
    void enemyKilled() override { ++enemies; }
    void friendlyKilled() override { ++friendlies; }
    void headHit() override { ++heads; }
    void playerKilled() override { ++players; }
};

class CharactersWorld : public PhysicsTest {
protected:
    static constexpr int enemyLayer = 9;
    static constexpr int playerLayer = 8;

    void SetUp() override {
        PhysicsTest::SetUp();
        floor();
    }

    // The player's capsule stands on the floor at `feet`.
    DamageProbe* spawnPlayer(const Vector3& feet) {
        GameObject* p = GameObject::create("Player");
        p->setTag("Player");
        p->setLayer(playerLayer);
        p->transform().setPosition(feet + Vector3(0, 1, 0));
        auto* capsule = p->addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(2);
        return p->addComponent<DamageProbe>();
    }
    ReportsProbe* spawnReports() { return GameObject::create("Level")->addComponent<ReportsProbe>(); }

    // A character facing `yawDegrees` (0: +z) with its feet at `feet`, without its brain yet.
    GameObject* spawnCharacter(const Vector3& feet, bool friendly, float yawDegrees = 0) {
        GameObject* c = GameObject::create(friendly ? "Friendly" : "Enemy");
        c->setLayer(enemyLayer);
        c->transform().setPosition(feet);
        c->transform().setEulerAngles({0, yawDegrees, 0});
        GameObject* torso = GameObject::create("torso", c);
        torso->setLayer(enemyLayer);
        torso->transform().setLocalPosition({0, 0.95f, 0});
        GameObject* head = GameObject::create("head", torso);
        head->setLayer(enemyLayer);
        head->transform().setLocalPosition({0, 0.6f, 0});
        auto* capsule = c->addComponent<CharacterController>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.5f);
        capsule->setCenter({0, 0.77f, 0});
        c->addComponent<CharacterBody>()->friendly = friendly;
        return c;
    }
    EnemyBrain* spawnEnemy(const Vector3& feet, float yawDegrees = 0) {
        auto* brain = spawnCharacter(feet, false, yawDegrees)->addComponent<EnemyBrain>();
        brain->patrolRadius = 0; // stands its post, so tests know where it looks from
        return brain;
    }
    FriendlyBrain* spawnFriendly(const Vector3& feet) {
        return spawnCharacter(feet, true)->addComponent<FriendlyBrain>();
    }
    // A static wall across x at `z`, higher than anyone.
    GameObject* wallAt(float z, float width = 6) { return box({0, 1.5f, z}, {width, 3, 0.4f}, false, "Wall"); }

    static GameObject& headOf(Component& c) { return c.transform().find("torso/head")->gameObject(); }
};

} // namespace sh::testing
