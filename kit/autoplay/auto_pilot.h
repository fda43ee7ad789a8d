#pragma once
// The bot's hands on the player: every frame it writes the player's input block, the record a
// person's touch controls write, so the walker, the look and the guns act on exactly what a
// person's input would give them. It picks the nearest target of the wave it can see (props on
// the breakable layer, enemies still standing; never a friendly, nor through one), turns to
// it, aims and fires. With nothing in sight it walks (Wayfinder: a map of the floor, paths on
// it) through the rooms and doorways to the spot nearest by walking that sees a target; a
// target no spot sees is left for a while, and with none in view anywhere it looks round the
// rooms it has not been to. It reloads in the quiet and throws a grenade at a bunch of targets.
#include "game/weaponkit/input_block.h"
#include "game/weaponkit/weapon_selector.h"
#include "game/weaponkit/yaw_look.h"
#include "kit/autoplay/wayfinder.h"
#include "platform/engine.h"

#include <vector>

namespace sh {

class Firearm;

class AutoPilot {
public:
    // One frame of play; the level must be running (no dialog up, time not frozen).
    void step();
    // Frame reports for the log, counted since the start.
    int shotsFired() const { return shots_; } // trigger pulls on a target
    int grenadesThrown() const { return grenades_; }
    const NavGrid& grid() const { return way_.grid(); }
    // The player's input block and look it writes (null before it has found the player).
    FpInputBlock* block() const { return block_.get(); }
    YawLook* look() const { return look_.get(); }

private:
    struct Target {
        Ref<GameObject> object;
        Vector3 aim{0};
        float radius = 0.1f; // how far off its aim point a shot may land and still hit
    };
    bool attach();
    void clearHeldInputs(); // the axes and held buttons, set afresh each frame
    std::vector<Target> targets(); // and the friendlies standing
    bool visible(const Target& t, const Vector3& from) const;
    static bool headShotsOwed(); // the level still asks for head shots
    bool seenFrom(const Target& t, const Vector3& eye) const; // and from round about it
    bool friendlyInTheWay(const Vector3& from, const Vector3& to) const;
    bool givenUp(const GameObject& o) const;
    void giveUp(GameObject& o, float seconds);
    const Target* choose(const std::vector<Target>& all);
    void engage(const Target& t, const std::vector<Target>& all);
    void approach(const Target& t);
    void explore();
    bool mapFloor();
    void walkPath();
    bool walkable(const Vector3& from, const Vector3& to) const;
    void steerTo(const Vector3& goal);
    void headFor(const Vector3& point);
    void turnTo(const Vector3& point, float& yawError, float& pitchError);
    Vector3 eye() const;
    Firearm* gunInHand() const;
    void tidy(); // reload while nothing is in sight

    Ref<GameObject> player_;
    Ref<FpInputBlock> block_;
    Ref<YawLook> look_;
    Ref<WeaponSelector> selector_;
    Ref<GameObject> current_;
    float currentSince_ = 0;
    struct GivenUp {
        Ref<GameObject> object;
        float until = 0;
    };
    std::vector<GivenUp> givenUp_; // targets not reached in time, tried again last
    std::vector<Ref<GameObject>> friendlies_; // this frame's, standing
    Wayfinder way_;
    std::vector<int> badVantages_; // spots that did not see their target after all
    bool exploring_ = false;
    bool haveGoal_ = false;
    float goalSince_ = 0;
    float arrivedSince_ = -1;
    float backUpUntil_ = -1;
    Vector3 lastPosition_{0};
    float lastMoved_ = 0;
    float lastGrenade_ = -100;
    float grenadeRelease_ = -1;
    float reloadRelease_ = -1;
    int shots_ = 0;
    int grenades_ = 0;
    bool wasFiring_ = false;
    float lastTrace_ = -1;
};

} // namespace sh
