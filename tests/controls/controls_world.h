/*
 * Builds a small touch screen and the two components that turn touches into player input, then
 * drives them one frame at a time. The gesture helpers script a touch and step. The mapper and the
 * arbiter share one input block, which tests read back, while two stubs stand in for the look and
 * aim components. SetUp wires everything before the controls become active, so a test body starts
 * on a running scene.
 */
#pragma once
// The touch layout in miniature: a joystick bottom left, a fire button bottom right, a look
// area over the top right, and the kit's input block on a stand-in player.
#include "game/controls/check_click.h"
#include "game/controls/moble_input_controller.h"
#include "game/controls/ui_look_input.h"
#include "game/weaponkit/aim.h"
#include "runtime/core/text_file.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/settings/settings_store.h"
#include "tests/level/level_world.h"
#include "tests/ui/ui_world.h"

namespace sh::testing {

// Keeps what the look input last sent. The counter tells a zero movement from no call at all,
// since `last` also starts at zero.
class StubLook final : public FpLook {
public:
    bool allowed = false;
    Vector2 last{0, 0};
    int calls = 0;
    void setLookAllowed(bool a) override { allowed = a; }
    void pointerData(const Vector2& pixels) override { last = pixels, ++calls; }
};

// The test sets `busy` to pose as a reload, during which the mapper leaves the aim toggle alone.
class StubAim final : public FpAim {
public:
    bool busy = false;
    bool reloading() const override { return busy; }
};

class ControlsWorld : public UiWorld {
protected:
    // The first two points are centres of the boxes laid out in SetUp: 100 + 200 / 2 = 200 and 420
    // + 200 / 2 = 520 for the stick.
    static constexpr Vector2 stickCentre{200, 520};
    static constexpr Vector2 fireAt{1060, 560};
    static constexpr Vector2 lookAt{900, 200};
    // On no control: right of the stick's edge at 300, left of the fire button at 1000 and below
    // the look area's end at 400.
    static constexpr Vector2 freeScreen{640, 600};

    void SetUp() override {
        UiWorld::SetUp();
        useSettingsStore(SettingsStore::openInMemory());
        std::string text, why;
        ASSERT_TRUE(readTextFile(assetsRoot() / "input.json", text, why)) << why;
        ASSERT_TRUE(input->loadBindingsText(text, "input.json"));

        GameObject* root = canvas();
        GameObject* stick = imageBox("Joystick", root, {100, 420, 200, 200});
        joystick = stick->addComponent<OnScreenJoystick>();
        // With a range of 100, a test's offset in pixels is the push in percent.
        joystick->movementRange = 100;
        fire = imageBox("Fire", root, {1000, 500, 120, 120});
        GameObject* lookArea = imageBox("LookArea", root, {640, 0, 640, 400});

        GameObject* playerObject = GameObject::create("Player");
        look = playerObject->addComponent<StubLook>();
        aim = playerObject->addComponent<StubAim>();
        block = playerObject->addComponent<FpInputBlock>();
        weapons = playerObject->addComponent<StubWeaponHolder>();
        lookInput = lookArea->addComponent<UI_LookInput>();

        GameObject* controls = GameObject::create("Controls");
        // Inactive until every reference below is set, so neither component runs half wired.
        controls->setActive(false);
        mapper = controls->addComponent<MobleInputController>();
        mapper->input = block;
        mapper->walker = joystick;
        mapper->playerWeapon = weapons;
        mapper->primaryGunBtn = GameObject::create("PrimaryGun", root);
        mapper->secondaryGunBtn = GameObject::create("SecondaryGun", root);
        arbiter = controls->addComponent<CheckClick>();
        arbiter->input = block;
        arbiter->fireBtnObgect = fire;
        arbiter->Joystick = stick;
        arbiter->inputHandler = lookArea;
        controls->setActive(true);
        step();
    }
    void TearDown() override {
        // The in-memory store stays installed until the base class has finished tearing down.
        UiWorld::TearDown();
        useSettingsStore(nullptr);
    }

    // A finger goes down at `from`, then moves to `to` over the next frame.
    void press(int finger, Vector2 at) {
        // Began gets a frame of its own, so a following moveTo or lift falls in a later one.
        scripted->touch(finger, TouchPhase::Began, at);
        step();
    }
    void moveTo(int finger, Vector2 at) {
        scripted->touch(finger, TouchPhase::Moved, at);
        step();
    }
    void lift(int finger, Vector2 at) {
        scripted->touch(finger, TouchPhase::Ended, at);
        step();
    }

    OnScreenJoystick* joystick = nullptr;
    GameObject* fire = nullptr;
    StubLook* look = nullptr;
    StubAim* aim = nullptr;
    FpInputBlock* block = nullptr;
    StubWeaponHolder* weapons = nullptr;
    UI_LookInput* lookInput = nullptr;
    MobleInputController* mapper = nullptr;
    CheckClick* arbiter = nullptr;
};

} // namespace sh::testing
