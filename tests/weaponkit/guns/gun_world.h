/*
 * Builds a world in which a test can arm a player and watch its weapons frame by frame. SetUp()
 * leaves the player inactive, so a test first adds guns with addGun() and fills in their fields,
 * then calls arm() to wake them. Keys set through hold() take effect at the next step(). Results
 * are read from ammo counts, tagged objects and the clips a ClipLog has seen.
 */
#pragma once
// A headless world for the hand-held guns: scripted keys bound to the weapons' virtual
// inputs, the recording audio device, the fixture templates (cases, grenades, rockets,
// marks), and builders for a player that carries guns by slot.
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/raycast_shooter.h"
#include "game/weaponkit/weapon_selector.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/physics.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/scene/asset_paths.h"
#include "tests/support/test_world.h"

#include <cmath>
#include <string>
#include <vector>

namespace sh::testing {

// At 1000 per second an axis could move by 20 in a 0.02 s frame, far beyond its range of 0 to 1,
// so a held key counts in full at once.
inline constexpr std::string_view gunBindings = R"({
  "axes": {
    "Fire1": {"positive": ["F"], "gravity": 1000, "sensitivity": 1000},
    "Aim": {"positive": ["A"], "gravity": 1000, "sensitivity": 1000}
  },
  "buttons": {"Fire1": ["F"], "Aim": ["A"], "Reload": ["R"], "ThrowGrenade": ["G"], "Melee": ["V"]}
})";

struct ClipSpec {
    std::string name;
    float length;
};

// Remembers every "Damage" that reaches its object.
class GunHitProbe final : public Behaviour {
public:
    int hits = 0;
    float taken = 0;
    void Damage(float amount) {
        ++hits;
        taken += amount;
    }
    static void reflect(Reflection<GunHitProbe>& r);
};

// One channel at 1000 samples a second, so 0.1 s makes 100 zero samples. The sound is nothing, but
// its length is real.
inline std::shared_ptr<AudioClip> silence(float seconds) {
    return std::make_shared<AudioClip>("quiet", 1, 1000,
                                       std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

class GunWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The asset root is not part of the world, so it is saved here and put back in TearDown().
        // Tests that rebuild the world for each case need the two calls paired, or the fixtures
        // path would be saved as the previous root.
        previousRoot_ = assetsRoot();
        setAssetsRoot(std::filesystem::path(SH_SOURCE_DIR) / "tests" / "weaponkit" / "guns" / "fixtures");
        auto& input = world->module<InputSystem>();
        ASSERT_TRUE(input.loadBindingsText(gunBindings, "gun bindings"));
        keys = input.scripted();
        ASSERT_NE(keys, nullptr);
        world->module<AudioSystem>().useBackend(AudioBackend::Recording);
        player = GameObject::create("playerController");
        player->setActive(false); // armed first, woken by arm()
        selector = player->addComponent<WeaponSelector>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        setAssetsRoot(previousRoot_);
    }

    void hold(KeyCode key, bool down = true) { keys->setKey(key, down); }
    // The key is down for exactly one step. Its release is only set here, and the game sees it at
    // the caller's next step.
    void tap(KeyCode key) {
        hold(key);
        step();
        hold(key, false);
    }

    static AudioSource* quietSource(GameObject* on) {
        auto* s = on->addComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }

    // A gun model under the player at `slot`, with its own clips, sources and shooter node.
    template <class Gun>
    Gun* addGun(int slot, const std::vector<ClipSpec>& clips) {
        GameObject* model = GameObject::create("Gun" + std::to_string(slot), player);
        auto* animation = model->addComponent<Animation>();
        animation->playAutomatically = false;
        for (const ClipSpec& c : clips) animation->addClip(AnimationClip(c.name, c.length));
        GameObject* barrel = GameObject::create("Barrel", model);
        barrel->addComponent<RaycastShooter>();
        Gun* gun = model->addComponent<Gun>();
        gun->player = player;
        gun->rayfirer = barrel;
        // Weapons that are not a Firearm, such as one without these fields, still compile because
        // this block is dropped for them. A speed of 1 keeps clip lengths equal to seconds of
        // play.
        if constexpr (std::is_base_of_v<Firearm, Gun>) {
            gun->myAudioSource = quietSource(model);
            gun->fireAudioSource = quietSource(model);
            gun->fireAnimSpeed = 1;
        }
        // The list grows to reach the slot and never shrinks, so guns may be added in any order;
        // slot 7 needs eight entries.
        if (static_cast<int>(selector->weapons.size()) <= slot) selector->weapons.resize(slot + 1);
        selector->weapons[slot] = model;
        return gun;
    }

    // Wakes the player with `first` in hand and lets the draw run its first frame.
    void arm(int first) {
        // The index is set before the player wakes, so the first draw already uses it. A test
        // without a gun passes -1.
        selector->setFirstWeaponIndex(first);
        player->setActive(true);
        step();
    }

    Animation* clipsOf(Component* c) { return c->getComponent<Animation>(); }

    // The clips an Animation starts, in order; a clip restarted counts again.
    struct ClipLog {
        explicit ClipLog(Animation* clips) : animation(clips) {}
        Animation* animation;
        std::vector<std::string> started;
        std::string last;
        float lastTime = 0;
        // Call this once per frame. Only the first playing clip in the list is looked at. A clip
        // counts as started when its name differs from the last one seen or its time has gone
        // back, say from 0.08 to 0.02.
        void sample() {
            for (const AnimationClip& c : animation->clips) {
                if (!animation->isPlaying(c.name)) continue;
                const float t = animation->time(c.name);
                if (c.name != last || t < lastTime) started.push_back(c.name);
                last = c.name;
                lastTime = t;
                return;
            }
        }
    };
    // Each frame is sampled before it is stepped, so a clip already running at the call is logged,
    // and one started by the very last step is not.
    std::vector<std::string> runLogging(Animation* animation, double seconds) {
        ClipLog log{animation};
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frameTime)); ++i) {
            log.sample();
            step();
        }
        return log.started;
    }

    static int countTagged(const char* tag) { return static_cast<int>(GameObject::findGameObjectsWithTag(tag).size()); }

    ScriptedInput* keys = nullptr;
    GameObject* player = nullptr;
    WeaponSelector* selector = nullptr;

private:
    std::filesystem::path previousRoot_;
};

} // namespace sh::testing
