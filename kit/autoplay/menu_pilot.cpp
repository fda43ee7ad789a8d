#include "kit/autoplay/menu_pilot.h"

#include "game/menus/level_selection.h"
#include "game/menus/weapon_selection.h"
#include "game/progress/prefs_manager.h"
#include "kit/autoplay/ui_taps.h"
#include "platform/ui.h"

#include <algorithm>
#include <vector>

namespace sh {

namespace {

constexpr const char* gunSelection = "Canvas/GunSelection";
constexpr const char* levelSelection = "Canvas/LevelSelection";

// Dialogs that can stand over a menu, with the button that closes each without side effects.
struct Closer {
    const char* shownAt;
    const char* button;
    const char* name;
};
constexpr Closer adverts[] = {
    {"PublisherOverlay/Interstitial", "PublisherOverlay/Interstitial/Card/Close", "an advert"},
    {"PublisherOverlay/AdFlow", "PublisherOverlay/AdFlow/Skip", "a video advert"},
};
constexpr Closer closers[] = {
    {"UpdatePrompt/UpgradePopUp", "UpdatePrompt/UpgradePopUp/Panel/CancelButton", "the update prompt"},
    {"Consent/ConsentDialog", "Consent/ConsentDialog/Panel/Accept", "the consent dialog"},
    {"LoadingGamePanel/Dialog", "LoadingGamePanel/Dialog/Panel/PlayButton", "the loading-game panel"},
    {"DialogCanvas/RateUsDialog", "DialogCanvas/RateUsDialog/Panel/NoButton", "the rate-us dialog"},
    {"DialogCanvas/Store", "DialogCanvas/Store/Panel/CloseButton", "the store"},
    {"DialogCanvas/QuitDialog", "DialogCanvas/QuitDialog/Panel/NoButton", "the quit dialog"},
    {"DialogCanvas/NotEnoughCash", "DialogCanvas/NotEnoughCash/Panel/NoButton", "the not-enough-cash dialog"},
};

bool owned(const WeaponStatus& gun) {
    return (gun.isPrimary ? PrefsManager::getGunStatus(gun.gunID) : PrefsManager::getSecondaryStatus(gun.gunID)) ==
           PrefsManager::unLocked;
}

// The cheapest gun of either kind on sale that the cash covers, or null.
WeaponStatus* cheapestAffordable(const WeaponSelection& shop) {
    WeaponStatus* best = nullptr;
    const int cash = PrefsManager::getTotalCash();
    for (const auto* list : {&shop.primaryGuns, &shop.secondaryGuns})
        for (const Ref<GameObject>& entry : *list) {
            WeaponStatus* gun = entry ? entry->getComponent<WeaponStatus>() : nullptr;
            if (!gun || owned(*gun) || gun->gunPrice <= 0 || gun->gunPrice > cash) continue;
            if (!best || gun->gunPrice < best->gunPrice) best = gun;
        }
    return best;
}

std::string gunButton(bool primary, int gun) {
    return std::string(gunSelection) + (primary ? "/PrimaryGuns" : "/SecondaryGuns") + "/List/GunButton" +
           std::to_string(gun);
}

std::string gunName(const WeaponStatus& gun) {
    const GameObject* name = GameObject::find(objectPath(gun.gameObject()) + "/Name");
    const Text* label = name ? name->getComponent<Text>() : nullptr;
    return (label ? label->text : objectPath(gun.gameObject())) + " for " + std::to_string(gun.gunPrice);
}

} // namespace

std::string MenuPilot::closeAdvert() {
    for (const Closer& c : adverts)
        if (shownAt(c.shownAt)) {
            tapAt(c.button); // a video's skip may not be offered yet: tried again next time
            return c.name;
        }
    return {};
}

std::string MenuPilot::step() {
    if (std::string advert = closeAdvert(); !advert.empty()) return advert;
    for (const Closer& c : closers)
        if (shownAt(c.shownAt)) {
            tapAt(c.button);
            return c.name;
        }
    WeaponSelection* shopNow = WeaponSelection::instance.get();
    if (shopNow != visit_.get()) {
        visit_ = shopNow;
        shopped_ = false;
    }
    for (const char* dialog : {"DialogCanvas/PrimaryBuy", "DialogCanvas/SecondaryBuy"})
        if (shownAt(dialog)) {
            if (tapAt(std::string(dialog) + "/Panel/YesButton")) {
                shopped_ = true;
                Log::info("autoplay: bought " + buying_ + ", " + std::to_string(PrefsManager::getTotalCash()) +
                          " cash left");
            }
            return "the purchase dialog";
        }
    if (shownAt("DialogCanvas/Loading")) return "the loading screen";
    if (shopNow && shownAt(gunSelection)) return shop(*shopNow);
    if (shownAt(levelSelection)) return levelMap();
    if (shownAt("Canvas/MainMenu")) {
        tapAt("Canvas/MainMenu/Buttons/PlayButton");
        return "the main menu";
    }
    return {};
}

std::string MenuPilot::shop(WeaponSelection& shop) {
    const std::string here = "the gun selection";
    if (!shopped_) {
        if (WeaponStatus* gun = cheapestAffordable(shop)) {
            const Ref<GameObject>& panel = gun->isPrimary ? shop.primaryGunsPanel : shop.secondaryGunsPanel;
            if (panel && !panel->activeInHierarchy())
                tapAt(std::string(gunSelection) + (gun->isPrimary ? "/PrimaryTab" : "/SecondaryTab"));
            else if (!gun->gameObject().activeInHierarchy())
                tapAt(gunButton(gun->isPrimary, gun->gunID));
            else if (gun->buyBtn && tapObject(*gun->buyBtn))
                buying_ = gunName(*gun);
            return here;
        }
        shopped_ = true;
    }
    // Off to the map with the primary gun on show if it is owned, else the one every player has.
    if (shop.primaryGunsPanel && !shop.primaryGunsPanel->activeInHierarchy()) {
        tapAt(std::string(gunSelection) + "/PrimaryTab");
        return here;
    }
    WeaponStatus* shown = shop.selectedWeapon.get();
    if (shown && shown->gameObject().activeInHierarchy() && shown->playBtn && shown->playBtn->activeInHierarchy())
        tapObject(*shown->playBtn);
    else
        tapAt(gunButton(true, 1));
    return here;
}

// A finger swipes the map a stretch per frame until the button is wholly inside the view, as a
// person brings a far level on screen before tapping it.
bool MenuPilot::bringIntoView(const GameObject& button) {
    auto* scroll = button.getComponentInParent<ScrollRect>();
    auto* box = button.getComponent<RectTransform>();
    RectTransform* view = scroll ? scroll->viewportRect() : nullptr;
    if (!box || !view) return true;
    const Rect b = box->rect(), v = view->rect();
    if (b.x >= v.x && b.x + b.width <= v.x + v.width) return true;
    RectTransform* content = scroll->content.get();
    const float spare = content ? content->rect().width - v.width : 0;
    if (spare <= 0) return true;
    // Up to a fifth of the view per frame, no further than the button needs.
    const float needed = b.x < v.x ? b.x - v.x : (b.x + b.width) - (v.x + v.width);
    const float step = std::clamp(needed, -v.width / 5, v.width / 5);
    Vector2 at = scroll->normalizedPosition();
    at.x = std::clamp(at.x + step / spare, 0.0f, 1.0f);
    scroll->setNormalizedPosition(at);
    return false;
}

std::string MenuPilot::levelMap() {
    const std::string here = "the level map";
    const GameObject* map = GameObject::find(levelSelection);
    if (!map) return here;
    LevelSelection* next = nullptr;
    // With every open level completed the bot plays them again in turn, from the one after the
    // level last played round to the first, so a long run keeps visiting every level.
    LevelSelection* after = nullptr;
    LevelSelection* firstOpen = nullptr;
    const int current = PrefsManager::getCurrentLevel();
    for (LevelSelection* level : map->getComponentsInChildren<LevelSelection>()) {
        if (PrefsManager::getCurrentLevelStatus(level->levelNo) != PrefsManager::unLocked) continue;
        if (!firstOpen || level->levelNo < firstOpen->levelNo) firstOpen = level;
        if (level->levelNo > current && (!after || level->levelNo < after->levelNo)) after = level;
        if (PrefsManager::getLevelCompleteStatus(level->levelNo) != PrefsManager::completed &&
            (!next || level->levelNo > next->levelNo))
            next = level;
    }
    if (!next) next = after ? after : firstOpen;
    if (next && bringIntoView(next->gameObject())) tapObject(next->gameObject());
    return here;
}

} // namespace sh
