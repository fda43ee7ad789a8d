// Every label of every scene, in English and in the game's own Chinese, laid out by the real
// text layout in its own box: English is longer, and a label that runs out of its box is cut
// off or spills over its neighbours on screen.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/constants.h"
#include "game/progress/prefs_manager.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/services/publisher_screens.h"
#include "runtime/services/sandbox_store_dialog.h"

#include <nlohmann/json.hpp>
#include "tests/lang/language_world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace sh::testing {
namespace {

bool wide(char32_t c) { return c >= 0x2E80; }

constexpr float buttonMargin = 8; // screen pixels each side

// A label the language changes (a figure or a sign is the same in every language).
bool translated(const Text& t) {
    const std::u32string s = decodeUtf8(t.text);
    return std::any_of(s.begin(), s.end(), wide);
}

// The adverts the desktop build shows, as the shipped service settings list them.
std::vector<std::string> houseAdverts() {
    std::ifstream in(assetsRoot() / "config.json");
    const auto config = nlohmann::json::parse(in);
    std::vector<std::string> out;
    std::string all = config.at("publisher").at("houseAdverts").get<std::string>();
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t bar = std::min(all.find('|', at), all.size());
        out.push_back(all.substr(at, bar - at));
        at = bar + 1;
    }
    return out;
}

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
    // A button's label needs some of the button round it, or it reads as cut off at the edges.
    const GameObject* parent = t.gameObject().parent();
    if (parent && parent->getComponent<Button>() && translated(t) && layout.width > box.width - 2 * buttonMargin + slack)
        why << "needs " << std::lround(layout.width) << " px of width, a button leaves it "
            << std::lround(box.width - 2 * buttonMargin) << "; ";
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

// Where the letters of `t` land on screen, or nothing for a label with none.
std::optional<Rect> inkOf(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    if (!rt) return std::nullopt;
    const Rect box = rt->rect();
    const TextLayout layout = layoutFor(t, box, rt->scaleFactor());
    const float size = static_cast<float>(layoutOptionsFor(t, box.size(), rt->scaleFactor()).pixelSize);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const TextLine& line : layout.lines) {
        if (line.count == 0) continue;
        const float x = layout.glyphs[line.first].pen.x;
        left = std::min(left, x);
        right = std::max(right, x + line.width);
        top = std::min(top, line.baseline - size * 0.75f);
        bottom = std::max(bottom, line.baseline + size * 0.2f);
    }
    if (left > right) return std::nullopt;
    return Rect{box.x + left, box.y + top, right - left, bottom - top};
}

// Labels side by side under one parent whose letters run into each other: a caption whose
// longer English reaches the figure beside it. Letters closer than about a space read as one
// word. Pairs of figures ("100" and its "%") are the same in every language and left alone.
std::vector<std::string> crowded(const std::vector<Text*>& texts, const std::string& where) {
    constexpr float gap = 6;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Text& a = *texts[i];
            const Text& b = *texts[j];
            if (a.gameObject().parent() != b.gameObject().parent() || !(translated(a) || translated(b))) continue;
            const auto ra = inkOf(a), rb = inkOf(b);
            if (!ra || !rb) continue;
            const bool apart = ra->x + ra->width + gap <= rb->x || rb->x + rb->width + gap <= ra->x ||
                               ra->y + ra->height <= rb->y || rb->y + rb->height <= ra->y;
            if (!apart)
                out.push_back(where + ": " + a.gameObject().name() + " \"" + a.shownText() + "\" runs into (" +
                              std::to_string(std::lround(std::max(rb->x - ra->x - ra->width, ra->x - rb->x - rb->width))) + " px) " +
                              b.gameObject().name() + " \"" + b.shownText() + "\" under " + a.gameObject().parent()->name());
        }
    return out;
}

class EnglishFit : public LanguageWorld {
protected:
    // Every label now loaded that does not fit, one line each.
    std::vector<std::string> misfits(const std::string& where) {
        std::vector<std::string> out;
        const std::vector<Text*> texts = everyText();
        for (Text* t : texts)
            if (std::string why = misfit(*t); !why.empty())
                out.push_back(where + ": " + pathOf(t->gameObject()) + " \"" + t->shownText() + "\": " + why);
        for (auto& line : crowded(texts, where)) out.push_back(line);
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
            // The desktop's own adverts, each house advert in the banner and the interstitial.
            PublisherScreens& screens = world->module<PublisherScreens>();
            screens.showBanner();
            screens.playAdFlow(0, [] {});
            step();
            for (auto& line : misfits("Main with the adverts")) out.push_back(line);
            std::vector<std::vector<std::string>> adverts;
            for (const std::string& a : houseAdverts()) adverts.push_back({a});
            ASSERT_FALSE(adverts.empty());
            // Each advert as the banner shows it: on one line, however long it runs.
            screens.houseAdverts = houseAdverts();
            for (std::size_t i = 0; i < adverts.size(); ++i) {
                screens.showBanner();
                step();
                Text* banner = textAt("PublisherOverlay/Banner/Advert");
                ASSERT_NE(banner, nullptr);
                if (banner->lineCount() != 1)
                    out.push_back("the banner's advert \"" + banner->shownText() + "\" takes " +
                                  std::to_string(banner->lineCount()) + " lines");
            }
            tryFilled({{"PublisherOverlay/Banner/Advert", "{0}", adverts},
                       {"PublisherOverlay/Interstitial/Card/Advert", "{0}", adverts},
                       {"PublisherOverlay/AdFlow/Countdown", "剩余 {0} 秒", {{"4"}, {"30"}}}},
                      scene, out);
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
