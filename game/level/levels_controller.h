#pragma once
// Runs one level of the gameplay scene: picks it from the saved progress, activates its waves
// in turn, keeps the clock, the stars and the head shots, and decides completion or failure.
// Props and the first-person kit report into its public fields and operations.
#include "game/level/level.h"
#include "platform/engine.h"
#include "platform/fpkit.h"
#include "platform/media/texture.h"

#include <vector>

namespace sh {

class UIController;

class LevelsController final : public FpLevelReports {
public:
    bool isClearSavedSettings = false;
    std::vector<Ref<GameObject>> levels;
    std::vector<Asset<Sprite>> gunsScope; // by primary gun id
    Ref<UIController> _UIController;
    Ref<FpWeaponHolder> player;
    int levelsWave = 0;
    int wavesEnemy = 0; // may fall below 0
    int levelsFriendly = 0;
    int levelsTime = 0; // remaining seconds in TimeTrial, elapsed in FreeTime
    int levelsMin3StarTime = 0;
    int levelsMin2StarTime = 0;
    int levelsStar = 3;
    int levelsBullet = 0;
    int levelsHeadshot = 0;
    int levelsReward = 0;
    Ref<Level> currentLevel;
    Ref<GameObject> ourPlayer;
    Ref<GameObject> ennviroment;

    static Ref<LevelsController> instence;
    static bool isGameOver;
    static bool isLevelComplete;

    void awake() override;
    void onEnable() override;
    void start() override;

    void levelsCountDownTime();
    void CountLevelsTime();
    void checkIsLevelComplete();
    void LevelComplete();
    void setLevelComplete();
    void LevelFaild();
    void setLevelFaild();

    // The index into `levels` of the level being played: the stored level, or the last one
    // when the stored index is past the list. Its results are saved under this number.
    int playedLevel() const { return playedLevel_; }
    // Whether a continue can still lead anywhere: not once every wave has been counted (the
    // level is won, or failed for head shots that no one is left to give).
    bool canContinue() const;
    // Starts the clock of the level's mode with one tick at once. A tick already waiting is
    // dropped first, so exactly one chain of ticks ever runs.
    void restartClock();

    // Reports from the first-person kit.
    void enemyKilled() override;
    void friendlyKilled() override;
    void headHit() override;
    void playerKilled() override;

    static void reflect(Reflection<LevelsController>& r);

private:
    int waveCount() const;
    // The countdown's three-star mark takes its star once a level: a continue winds the clock
    // back up past it, and a second star lost there could end the level as if a friendly had
    // been killed.
    bool passedThreeStarMark_ = false;
    int playedLevel_ = 0;
};

} // namespace sh
