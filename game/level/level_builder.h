#pragma once
// Builds the level being played, and only that one, from its level file: its interior, its
// waves and their props and characters. The other levels stay unread files, so the gameplay
// scene loads as fast with twenty levels as with one. It runs before the level controller's
// own setup (it sits before the controller on the same object) and hands it the level as
// entry `levelNo` of `levels`, the others left empty.
//
// Before the level goes live each prop with several authored places is moved to one drawn
// from the run's seed, the player is put at the level's start, and the level is checked
// against the rules the level flow relies on. A level file that does not build or breaks a
// rule is not played: its error names the file and the field, and the player goes back to
// the menu.
#include "game/level/levels_controller.h"
#include "platform/engine.h"

#include <string>

namespace sh {

class LevelBuilder final : public Behaviour {
public:
    Ref<LevelsController> controller;
    Ref<GameObject> player;        // put at the level's playerStartPosition, when it has one
    std::string fallbackScene = "Main"; // where a level that cannot be played sends the player

    void awake() override;

    // The level built this run, and the file it came from (empty when none was).
    GameObject* builtLevel() const { return built_.get(); }
    const std::string& builtFile() const { return file_; }

    void backToMenu();
    static void reflect(Reflection<LevelBuilder>& r);

private:
    GameObject* build(const std::string& file);

    Ref<GameObject> built_;
    std::string file_;
};

} // namespace sh
