#pragma once
// The shipped scenes played headless with the player's language chosen through the settings,
// as the settings panel chooses it, and the labels read back as the screen would draw them.
#include "platform/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "runtime/text/language.h"
#include "runtime/text/text_layout.h"
#include "runtime/text/utf8.h"
#include "runtime/ui/text_mesh.h"
#include "tests/menus/main_menu_world.h"

#include <string>
#include <vector>

namespace sh::testing {

class LanguageWorld : public MainMenuWorld {
protected:
    void SetUp() override {
        MainMenuWorld::SetUp();
        Language::setTableFolder({});
    }
    void TearDown() override {
        MainMenuWorld::TearDown();
        Language::setTableFolder({}); // the next test starts with the game's own texts
    }
    std::vector<std::string> buildList() const override {
        return {"Consent", "Main", "Gameplay", "Showroom", "DoorSwing"};
    }

    // Chooses a language as the settings panel does and lets a frame pass.
    void choose(const std::string& code) {
        Settings::setString("Language", code);
        step();
    }

    static std::string pathOf(const GameObject& o) {
        std::string path = o.name();
        for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }
    // The label at `path`, shown or hidden (a find by path skips hidden objects).
    static Text* textAt(const std::string& path) {
        for (Text* t : everyText())
            if (pathOf(t->gameObject()) == path) return t;
        return nullptr;
    }
    static std::string shownAt(const std::string& path) {
        Text* t = textAt(path);
        return t ? t->shownText() : "<no text at " + path + ">";
    }
    // Glyph quads the label draws, through the same kept layouts a frame uses.
    static std::size_t drawnGlyphs(const Text& t) {
        std::vector<OverlayQuad> quads;
        const RectTransform* rt = t.rectTransform();
        appendTextQuads(t, rt->rect(), rt->scaleFactor(), {1, 1, 1, 1}, quads);
        return quads.size();
    }
    // Characters that leave a mark: what drawnGlyphs counts for a label showing `s`.
    static std::size_t inked(const std::string& s) {
        std::size_t n = 0;
        for (char32_t c : decodeUtf8(s))
            if (c != U' ' && c != U'\n' && c != U'\u3000') ++n;
        return n;
    }

    // Every Text under the loaded scenes' roots, shown or hidden: a dialog hidden now is
    // on screen later.
    static std::vector<Text*> everyText() {
        std::vector<Text*> out;
        std::vector<GameObject*> stack;
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& root : s->roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (Text* t : o->getComponents<Text>()) out.push_back(t);
            for (int c = 0; c < o->transform().childCount(); ++c) stack.push_back(&o->transform().child(c)->gameObject());
        }
        return out;
    }
};

} // namespace sh::testing
