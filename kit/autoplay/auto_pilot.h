#pragma once
// The bot's hands on the player: every frame it writes the player's input block, the record a
// person's touch controls write, so the walker, the look and the guns act on exactly what a
// person's input would give them. It picks the nearest target of the wave it can see (props on
// the breakable layer, enemies still standing; never a friendly), turns to it, aims and fires;
// with nothing in sight it walks round the furniture to a spot that sees one; it reloads in
// the quiet and throws a grenade at a bunch of targets.
#include "game/weaponkit/input_block.h"
#include "game/weaponkit/weapon_selector.h"
#include "game/weaponkit/yaw_look.h"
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

private:
    struct Target {
        Ref<GameObject> object;
        Vector3 aim{0};
        float radius = 0.1f; // how far off its aim point a shot may land and still hit
    };
    bool attach();
    void clearHeldInputs(); // the axes and held buttons, set afresh each frame
    std::vector<Target> targets() const;
    bool visible(const Target& t, const Vector3& from) const;
    const Target* choose(const std::vector<Target>& all);
    void engage(const Target& t, const std::vector<Target>& all);
    void approach(const Target& t);
    bool findVantage(const Target& t, Vector3& out) const;
    bool walkable(const Vector3& from, const Vector3& to) const;
    void steerTo(const Vector3& goal);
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
    std::vector<Ref<GameObject>> givenUp_; // targets not reached in time, tried again last
    bool haveGoal_ = false;
    Vector3 goal_{0};
    float goalSince_ = 0;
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
