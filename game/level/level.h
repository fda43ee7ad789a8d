#pragma once
// A level as authored in the gameplay scene: one root per level with this component, one child
// root per wave. Pure data; the level controller runs it.
#include "game/level/level_mode.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace sh {

struct Wave {
    Ref<GameObject> waveParent; // active only while the wave is played
    int levelsProp = 0;         // targets to destroy to finish the wave
    int levelsFriendly = 0;     // friendly characters placed in it

    static void reflect(Reflection<Wave>& r);
};

class Level : public Behaviour {
public:
    std::string LevelStartMessage;
    std::string ItemsList;
    std::vector<Wave> levelsWave;
    int headShotCount = 0;
    int rewardFor1HeadShot = 100;
    int rewardFor1SavedFriendly = 50;
    int cashFor1Star = 0;
    Ref<Transform> playerStartPosition;

    // The clock values, as properties: the concrete kinds derive them from their own fields
    // (a write stores the derived value, whatever is passed). Scene files author the stored
    // values below as "mode", "levelTime", "time3Star" and "time2Star".
    virtual LevelMode mode();
    virtual void mode(LevelMode value);
    virtual int levelTime();
    virtual void levelTime(int value);
    virtual int time3Star();
    virtual void time3Star(int value);
    virtual int time2Star();
    virtual void time2Star(int value);

    static void reflect(Reflection<Level>& r);

protected:
    LevelMode modeValue = LevelMode::TimeTrial;
    int levelTimeValue = 0;
    int time3StarValue = 0;
    int time2StarValue = 0;
};

class LevelTimeTrial final : public Level {
public:
    using ReflectBase = Level;

    int levelsTime = 0;   // limit, seconds
    int timeFor3Star = 0; // remaining seconds at which the first star goes
    int timeFor2Star = 0; // remaining seconds at which the count drops to one

    LevelMode mode() override;
    void mode(LevelMode value) override;
    int levelTime() override;
    void levelTime(int value) override;
    int time3Star() override;
    void time3Star(int value) override;
    int time2Star() override;
    void time2Star(int value) override;

    static void reflect(Reflection<LevelTimeTrial>& r);
};

class LevelFreeTime final : public Level {
public:
    using ReflectBase = Level;

    int timeFor3Star = 0; // elapsed seconds at which the first star goes
    int timeFor2Star = 0; // elapsed seconds at which the count drops to one

    LevelMode mode() override;
    void mode(LevelMode value) override;
    int levelTime() override;
    void levelTime(int value) override;
    int time3Star() override;
    void time3Star(int value) override;
    int time2Star() override;
    void time2Star(int value) override;

    static void reflect(Reflection<LevelFreeTime>& r);
};

} // namespace sh
