#pragma once
// The weapon shop of the gun selection: three categories (primary guns, secondary guns,
// grenades), the gun on show with its 3D model, purchases after a confirmation, and grenades
// bought one at a time. Choices and purchases go straight into the saved progress.
#include "game/menus/weapon_status.h"
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace sh {

class WeaponSelection final : public Behaviour {
public:
    Ref<Text> primaryCategoryText;
    Ref<GameObject> primaryGunsPanel;
    Ref<GameObject> primaryGuns3DParent;
    std::vector<Ref<GameObject>> primaryGuns;
    std::vector<Ref<GameObject>> primaryGuns3D;
    std::vector<Ref<Image>> primaryBtnImage;
    Ref<Text> secondaryCategorytext;
    Ref<GameObject> secondaryGunsPanel;
    Ref<GameObject> secondaryGuns3DParent;
    std::vector<Ref<GameObject>> secondaryGuns;
    std::vector<Ref<GameObject>> secondaryGuns3D;
    std::vector<Ref<Image>> secondaryBtnImage;
    Ref<Text> grenadesCategorytext;
    Ref<GameObject> grenadesPanel;
    Ref<Text> grenadeAmountText;
    int grenadePrice = 0;
    Ref<Text> totalCash;
    Ref<WeaponStatus> selectedWeapon;
    Ref<WeaponStatus> selectedSecondary;
    Ref<CanvasGroup> mainCanvas;
    Ref<GameObject> primaryBuyPopUp;
    Ref<GameObject> secondaryBuyPopUp;
    Ref<GameObject> notEnoughCash;
    static Ref<WeaponSelection> instance;
    Asset<AudioClip> clicksound;
    Asset<Sprite> selected;
    Asset<Sprite> nonSelected;
    Color selectedCategory{1, 1, 1, 1};
    Color nonSelectedCategory{1, 1, 1, 1};

    void onClickGunsCatoguryButton(std::string category);
    void OnClickGunButton(int gunIndex);
    void OnClickSecondaryGunButton(int gunIndex);
    void OnClickBuy(bool isPrimary);
    void OnClickYes(bool isPrimary);
    void OnClickNo(bool isPrimary);
    void OnClickNotEnoughCashOK();
    void OnClickNotEnoughStore();
    void OnClickBuyGrenade();
    void sounds();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(Reflection<WeaponSelection>& r);

private:
    void setModal(bool open);
};

} // namespace sh
