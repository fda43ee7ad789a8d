#pragma once
// One button of the level map: locked or open, and for a finished level its best time and
// stars, rebuilt from the saved progress every time the map is shown. Tapping an open level
// makes it the current level and starts the gameplay scene, behind the tap-to-fill prompt
// unless the publisher bridge is shielded.
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/ui.h"

#include <vector>

namespace sh {

class LevelSelection final : public Behaviour {
public:
    int levelNo = 0;
    Ref<Text> levelTxt;
    Ref<GameObject> levelLock;
    Ref<GameObject> starPanel;
    std::vector<Ref<GameObject>> star;
    Ref<AudioSource> source;
    Ref<Text> levelTimeText;
    Ref<Button> levelButton;

    void loadLevel();
    void LoadNext();

    void awake() override;
    void onEnable() override;
    void start() override;

    static void reflect(Reflection<LevelSelection>& r);

private:
    bool unlocked() const;
    void setLocked(bool locked);
    void setButtonImage(bool on);
    void hideStars();
    void showFinished();
};

} // namespace sh
