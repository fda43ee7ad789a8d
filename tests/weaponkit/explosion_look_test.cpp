// A grenade thrown in the shipped gameplay scene goes off where the player can see it: a
// bright flash first, smoke that is still there a third and two thirds of a second later, its
// sound, and a jolt of the view so close to it.
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "platform/media/audio.h"
#include "platform/media/particles.h"
#include "platform/media/render.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/gameplay_world.h"

#include <cmath>

namespace sh::testing {
namespace {

class GrenadeBlast : public GameplayWorld {
protected:
    static GameObject* effect() {
        for (Light* light : findObjectsOfType<Light>())
            if (light->gameObject().name().starts_with("Explosion")) return &light->gameObject();
        return nullptr;
    }
    // What the blast shows at one moment: its light, and the live particles that add light
    // (fire) and that cover what is behind them (smoke).
    struct Look {
        float light = 0;
        int fire = 0, smoke = 0;
    };
    static Look look(GameObject& blast) {
        Look l;
        if (auto* light = blast.getComponent<Light>()) l.light = light->intensity;
        for (ParticleSystem* p : blast.getComponentsInChildren<ParticleSystem>())
            (p->blend == ParticleBlend::Additive ? l.fire : l.smoke) += p->particleCount();
        return l;
    }
    static float turnOf(const Transform& t) {
        const Quaternion q = t.localRotation();
        return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(q.w))));
    }
};

TEST_F(GrenadeBlast, ReadsAsAnExplosionFrameAfterFrame) {
    PrefsManager::setSelectedGun(1);
    ScriptedInput* keys = enterLevel();
    ASSERT_NE(keys, nullptr);
    keys->setKey(KeyCode::G, true);
    step();
    keys->setKey(KeyCode::G, false);

    GameObject* blast = nullptr;
    for (int i = 0; i < 300 && !(blast = effect()); ++i) step();
    ASSERT_NE(blast, nullptr) << "the grenade went off";
    const Transform& view = Camera::main()->transform();
    EXPECT_LT(glm::length(blast->transform().position() - view.position()), 12.0f) << "thrown from the hand";

    step(); // its first particles are out
    const Look first = look(*blast);
    EXPECT_GE(first.light, 4.0f) << "a flash";
    EXPECT_GT(first.fire, 10) << "a fireball";
    auto* sound = blast->getComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());

    float shake = 0;
    for (int i = 0; i < 8; ++i, step()) shake = std::max(shake, turnOf(view));
    EXPECT_GT(shake, 0.5f) << "the view jolts this close to a blast";

    stepSeconds(1.0 / 3 - 8 * frameTime);
    EXPECT_GT(look(*blast).smoke, 5) << "smoke a third of a second on";
    stepSeconds(1.0 / 3);
    EXPECT_GT(look(*blast).smoke, 5) << "and two thirds of a second on";
    stepSeconds(1.5);
    EXPECT_LT(turnOf(view), 0.01f) << "the view settles";
}

} // namespace
} // namespace sh::testing
