// Every label of every scene, in English and in the game's own Chinese, laid out by the real
// text layout in its own box: English is longer, and a label that runs out of its box is cut
// off or spills over its neighbours on screen.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/constants.h"
#include "game/progress/prefs_manager.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/services/sandbox_store_dialog.h"
#include "tests/lang/language_world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace sh::testing {
namespace {

bool wide(char32_t c) { return c >= 0x2E80; }

// What is wrong with how `t` lays out in its box, or "" when it fits. A word wider than the
// box is cut between letters by the layout, so the width of each Latin word counts too.
std::string misfit(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    if (!rt) return "";
    const Rect box = rt->rect();
    const float scale = rt->scaleFactor();
    const std::string shown = t.shownText();
    const TextLayout layout = layoutFor(t, box, scale);
    constexpr float slack = 0.5f;
    std::ostringstream why;
    // A line's box is taller than its letters; one line's leading past the box is empty space.
    const LayoutOptions options = layoutOptionsFor(t, box.size(), scale);
    const float lineHeight = layout.lines.empty() ? 0 : layout.height / static_cast<float>(layout.lines.size()) / options.lineSpacing;
    const float leading = std::max(0.0f, lineHeight - static_cast<float>(options.pixelSize));
    if (layout.height > box.height + leading + slack)
        why << "needs " << std::lround(layout.height) << " px of height, has " << std::lround(box.height) << "; ";
    if (layout.width > box.width + slack)
        why << "needs " << std::lround(layout.width) << " px of width, has " << std::lround(box.width) << "; ";
    LayoutOptions one = options;
    one.wrapWidth = 0;
    std::u32string word;
    auto checkWord = [&] {
        const bool latin = !word.empty() && std::none_of(word.begin(), word.end(), wide);
        if (latin) {
            const float w = layoutText(Font::ui(), std::u32string_view(word), one).width;
            if (w > box.width + slack) why << "a word needs " << std::lround(w) << " px, has " << std::lround(box.width) << "; ";
        }
        word.clear();
    };
    for (char32_t c : decodeUtf8(shown)) {
        if (c == U' ' || c == U'\n')
            checkWord();
        else
            word += c;
    }
    checkWord();
    return why.str();
}

class EnglishFit : public LanguageWorld {
protected:
    // Every label now loaded that does not fit, one line each.
    std::vector<std::string> misfits(const std::string& where) {
        std::vector<std::string> out;
        for (Text* t : everyText())
            if (std::string why = misfit(*t); !why.empty())
                out.push_back(where + ": " + pathOf(t->gameObject()) + " \"" + t->shownText() + "\": " + why);
        return out;
    }
    // A label that code fills in as the game runs, tried with each text it can be given.
    struct Filled {
        const char* path;
        std::string pattern;
        std::vector<std::vector<std::string>> args; // one fill per entry; none: the pattern alone
    };
    void tryFilled(const std::vector<Filled>& cases, const std::string& where, std::vector<std::string>& out) {
        for (const Filled& c : cases) {
            Text* t = textAt(c.path);
            if (!t) {
                out.push_back(where + ": no label at " + c.path);
                continue;
            }
            const std::string before = t->text;
            std::vector<std::vector<std::string>> fills = c.args;
            if (fills.empty()) fills.push_back({});
            for (const auto& args : fills) {
                t->setPattern(c.pattern, args);
                if (std::string why = misfit(*t); !why.empty())
                    out.push_back(where + ": " + c.path + " \"" + t->shownText() + "\": " + why);
            }
            t->text = before;
        }
    }
    void enterLevel(int level) {
        PrefsManager::setFirstTimePlay("No");
        PrefsManager::setCurrentLevel(level);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step(2);
    }
};

// Each language's run: every scene, each level's own texts in the Gameplay scene, and the
// labels the game fills in while it runs.
class EnglishFitByLanguage : public EnglishFit, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnglishFitByLanguage, EveryLabelFitsItsBoxAndHasItsTranslation) {
    LogCapture log;
    choose(GetParam());
    std::vector<std::string> out;
    for (const char* scene : {"Consent", "Main", "Showroom", "DoorSwing"}) {
        ASSERT_TRUE(SceneManager::loadScene(scene)) << scene;
        step(2);
        for (auto& line : misfits(scene)) out.push_back(line);
        if (std::string(scene) == "Main") {
            tryFilled({{"Canvas/TopBar/Title", "选择枪支", {}},
                       {"Canvas/TopBar/Title", "关卡选择", {}},
                       {"Canvas/MainMenu/SoundButton/Label", "声音:关", {}},
                       {"Canvas/LevelSelection/Scroll/Content/LevelButton/Time", "{0} 秒", {{"5"}, {"9999"}}}},
                      scene, out);
            ASSERT_TRUE(SandboxStoreDialog::ask("coins.100000", 60, true, [](bool) {}));
            step();
            for (auto& line : misfits("Main with the store's question")) out.push_back(line);
            SandboxStoreDialog::answer(false);
        }
    }
    int levels = 0;
    for (const auto& file : std::filesystem::directory_iterator(assetsRoot() / "levels"))
        if (file.path().extension() == ".json") ++levels;
    ASSERT_GT(levels, 0);
    for (int level = 0; level < levels; ++level) {
        enterLevel(level);
        const std::string where = "Gameplay, level " + std::to_string(level + 1);
        for (auto& line : misfits(where)) out.push_back(line);
    }
    std::vector<std::vector<std::string>> items;
    for (const std::string& name : Constants::itemName()) items.push_back({name});
    tryFilled({{"HUD/WaveAnnouncement", "第 {0} 波", {{"1"}, {"20"}}},
               {"HUD/GameOverDialog/Panel/Message", "尽量不要随意打人", {}},
               {"HUD/GameOverDialog/Panel/Message", "你需要更快", {}},
               {"HUD/GameOverDialog/Panel/Message", "下次做好准备", {}},
               {"HUD/ItemsPanel/Panel/ItemRow/Name", "{0}", items},
               {"HUD/LevelCompleteDialog/Panel/UsedTime/Value", "{0} 秒", {{"7"}, {"999"}}}},
              "Gameplay", out);
    EXPECT_EQ(out, std::vector<std::string>{});
    std::vector<std::string> missing;
    for (const std::string& line : log.texts(LogLevel::Warning))
        if (line.find("no text for") != std::string::npos) missing.push_back(line);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every text a scene shows is in the table";
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishFitByLanguage, ::testing::Values("en", "zh"));

} // namespace
} // namespace sh::testing
