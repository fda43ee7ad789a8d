#pragma once
// The settings panel, opened from the main menu and from the pause dialog. Every row shows the
// store as it is when the panel opens, and again after any write (a preset, a reset, another
// screen's switch), so what the panel shows is always what the game will use. The back key
// (Escape, a controller's B) presses its frontmost way out: the reset question's no, the
// controls page's back, then close. A pause dialog under it stays up and the game stays frozen.
#include "platform/engine.h"

#include <cstdint>

namespace sh {

class SettingsPanel final : public Behaviour {
public:
    Ref<GameObject> mainPage;
    Ref<GameObject> controlsPage;

    void Open();
    void Close();
    void OpenControls();
    void CloseControls();
    bool isOpen() const;

    void onEnable() override;
    void update() override;

    static void reflect(Reflection<SettingsPanel>& r);

private:
    void refreshRows();
    std::uint64_t seen_ = 0;
};

} // namespace sh
