/*
 * Checks a built level against what LevelsController needs to run it to an end. checkLevel walks
 * the waves, counts what each one holds through countWave and sums the enemies for the head-shot
 * rule; the clock and reward rules use the level's own values. A broken rule adds an entry and the
 * checks go on, so one run reports them together, and LevelBuilder refuses the level unless the
 * list is empty.
 */
#include "game/level/level_rules.h"

#include "game/level/props/breakable_prop.h"

namespace sh {
namespace {

// A prop's pieces are not props of their own: the count stops at the first carrier.
void census(const GameObject& o, WaveCensus& c) {
    // The order of the tests decides the double case: a breakable prop tagged "Enemy" counts once,
    // as a prop, and so does not raise the number of head shots the level may ask for.
    if (BreakableProp::on(o)) {
        ++c.props;
        return;
    }
    if (o.compareTag("Enemy")) {
        ++c.enemies;
        return;
    }
    if (o.compareTag("Friendly")) {
        ++c.friendlies;
        return;
    }
    for (const auto& child : o.children()) census(*child, c);
}

} // namespace

WaveCensus countWave(const GameObject& waveParent) {
    WaveCensus c;
    // The count starts below the root, so a tag on the wave's own object is not counted.
    for (const auto& child : waveParent.children()) census(*child, c);
    return c;
}

std::vector<LevelProblem> checkLevel(Level& level) {
    std::vector<LevelProblem> problems;
    auto problem = [&](std::string field, std::string what) { problems.push_back({std::move(field), std::move(what)}); };
    auto n = [](int v) { return std::to_string(v); };

    if (level.levelsWave.empty()) problem("levelsWave", "holds no wave; a level needs at least one");
    int enemies = 0;
    for (std::size_t i = 0; i < level.levelsWave.size(); ++i) {
        const Wave& w = level.levelsWave[i];
        const std::string at = "levelsWave[" + std::to_string(i) + "]";
        if (!w.waveParent) {
            problem(at + ".waveParent", "names no object");
            // A wave without an object adds no enemies to the sum, so the head-shot rule below may
            // fail as well.
            continue;
        }
        const WaveCensus c = countWave(*w.waveParent);
        enemies += c.enemies;
        const int targets = c.props + c.enemies;
        if (w.levelsProp < 1)
            problem(at + ".levelsProp", "is " + n(w.levelsProp) + "; a wave needs at least one target");
        else if (w.levelsProp > targets)
            problem(at + ".levelsProp", "asks for " + n(w.levelsProp) + " targets; the wave holds " + n(targets) +
                                            " (" + n(c.props) + " props, " + n(c.enemies) + " enemies)");
        if (w.levelsFriendly != c.friendlies)
            problem(at + ".levelsFriendly",
                    "is " + n(w.levelsFriendly) + "; the wave holds " + n(c.friendlies) + " friendlies");
    }

    const LevelMode mode = level.mode();
    // The two marks must differ because the clock tests them with if and else-if: at equal values
    // the second would never apply. A countdown from 60 with marks 30 and 10 passes; one with 30
    // and 30 does not.
    const int limit = level.levelTime(), three = level.time3Star(), two = level.time2Star();
    if (mode == LevelMode::TimeTrial) {
        // The countdown compares once a second from the limit down to 1.
        if (!(limit >= three && three > two && two >= 1))
            problem("levelsTime", "the countdown needs levelsTime >= timeFor3Star > timeFor2Star >= 1; it has " +
                                      n(limit) + ", " + n(three) + ", " + n(two));
    } else if (!(0 <= three && three < two)) {
        problem("timeFor3Star", "the count-up needs 0 <= timeFor3Star < timeFor2Star; it has " + n(three) + ", " +
                                    n(two));
    }
    // Every enemy can give one head shot before it falls.
    if (level.headShotCount < 0 || level.headShotCount > enemies)
        problem("headShotCount", "is " + n(level.headShotCount) + "; the level's enemies allow 0 to " + n(enemies));
    if (level.cashFor1Star < 0) problem("cashFor1Star", "is negative (" + n(level.cashFor1Star) + ")");
    if (level.rewardFor1HeadShot < 0)
        problem("rewardFor1HeadShot", "is negative (" + n(level.rewardFor1HeadShot) + ")");
    if (level.rewardFor1SavedFriendly < 0)
        problem("rewardFor1SavedFriendly", "is negative (" + n(level.rewardFor1SavedFriendly) + ")");
    return problems;
}

} // namespace sh
