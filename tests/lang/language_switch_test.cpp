// Choosing a language in the settings reaches the labels on screen at the next frame and every
// label set afterwards, with no scene reload; choosing the game's own language again shows the
// Chinese exactly as the scenes and code write it.
#include "game/level/ui_controller.h"
#include "tests/lang/language_world.h"

namespace sh::testing {
namespace {

class LanguageSwitch : public LanguageWorld {
protected:
    // Every label now loaded shows its own text, unchanged.
    static std::vector<std::string> notAsWritten() {
        std::vector<std::string> out;
        for (Text* t : everyText())
            if (t->shownText() != t->text) out.push_back(t->gameObject().name() + " shows \"" + t->shownText() + "\"");
        return out;
    }
    struct Label {
        const char* path;
        const char* zh;
        const char* en;
    };
    // Each label shows, and draws, its text in the language `pick` selects.
    static void expectLabels(const std::vector<Label>& labels, const char* Label::*pick) {
        for (const Label& l : labels) {
            Text* t = textAt(l.path);
            ASSERT_TRUE(t) << l.path;
            EXPECT_EQ(t->shownText(), l.*pick) << l.path;
            EXPECT_EQ(drawnGlyphs(*t), inked(l.*pick)) << l.path << ": the drawn layout follows the language";
        }
    }
};

TEST_F(LanguageSwitch, TheMainMenuChangesAtOnceForLabelsShownAndSetLaterAndBack) {
    LogCapture log;
    openMain();
    const std::vector<Label> menu = {
        {"Canvas/MainMenu/Buttons/StoreButton/Label", "商店", "Shop"},
        {"Canvas/MainMenu/Buttons/FreeCashButton/Label", "免费金币", "Free Coins"},
        {"Canvas/MainMenu/Logo/Tagline", "拿起枪,把屋子砸个稀巴烂!", "Grab a gun and smash the place to bits!"},
        {"Canvas/MainMenu/Logo/Name", "SHATTERHOUSE", "SHATTERHOUSE"},
    };
    expectLabels(menu, &Label::zh);

    choose("en");
    expectLabels(menu, &Label::en);
    // Set by the menu after the switch: the sound switch's label, the shop's title.
    tap("Canvas/MainMenu/SoundButton");
    tap(play);
    const std::vector<Label> setLater = {
        {"Canvas/MainMenu/SoundButton/Label", "声音:关", "Sound: Off"},
        {"Canvas/TopBar/Title", "选择枪支", "Choose a Gun"},
    };
    expectLabels(setLater, &Label::en);
    EXPECT_EQ(label("Canvas/TopBar/Title"), "选择枪支") << "what the game set stays the game's own text";

    choose("zh");
    expectLabels(setLater, &Label::zh);
    EXPECT_EQ(notAsWritten(), std::vector<std::string>{});
    choose("en");
    expectLabels(setLater, &Label::en);
    Settings::deleteKey("Language"); // absent is the game's own language too
    step();
    EXPECT_EQ(notAsWritten(), std::vector<std::string>{});
    EXPECT_EQ(errors(log), std::vector<std::string>{});
}

TEST_F(LanguageSwitch, ALevelsNumberedAndFilledTextsFollowTheLanguage) {
    PrefsManager::setFirstTimePlay("No");
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(2);
    UIController* ui = UIController::instence.get();
    ASSERT_TRUE(ui);
    ui->announceWave(3);
    step();
    const std::string greeting = "HUD/StartDialog/Panel/Message";
    ASSERT_EQ(shownAt(greeting), "打碎客厅和厨房里的瓶子、杯子和盘子!");
    EXPECT_EQ(shownAt("HUD/WaveAnnouncement"), "第 3 波");

    choose("en");
    EXPECT_EQ(shownAt(greeting), "Smash the bottles, cups and plates in the living room and kitchen!");
    EXPECT_EQ(shownAt("HUD/WaveAnnouncement"), "Wave 3");
    ui->announceWave(12);
    step();
    EXPECT_EQ(shownAt("HUD/WaveAnnouncement"), "Wave 12");
    EXPECT_EQ(label("HUD/WaveAnnouncement"), "第 12 波");
    EXPECT_EQ(drawnGlyphs(*textAt("HUD/WaveAnnouncement")), inked("Wave 12"));

    choose("zh");
    EXPECT_EQ(shownAt("HUD/WaveAnnouncement"), "第 12 波");
    EXPECT_EQ(drawnGlyphs(*textAt("HUD/WaveAnnouncement")), inked("第 12 波"));
    // The settings panel sits in the pause dialog: a choice made there shows with the game frozen.
    ui->OnCLickPause();
    step();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(shownAt("HUD/PauseDialog/Panel/Title"), "暂停");
    choose("en");
    EXPECT_EQ(shownAt("HUD/PauseDialog/Panel/Title"), "Paused");
    EXPECT_EQ(drawnGlyphs(*textAt("HUD/PauseDialog/Panel/Title")), inked("Paused"));
    choose("zh");
    // Written over directly, the label no longer follows the pattern it had.
    textAt("HUD/WaveAnnouncement")->text = "开始";
    choose("en");
    EXPECT_EQ(shownAt("HUD/WaveAnnouncement"), "Start");
}

} // namespace
} // namespace sh::testing
