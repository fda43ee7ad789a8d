#pragma once
// Desktop play with a mouse: the view turns only while the cursor is held in the window, and
// the mouse's buttons reach the gun only then. Whoever shows a dialog owns the mouse: while any
// of `dialogs`, the tap-to-fill prompt, a publisher's advert or a frozen game is up, the cursor is free for the
// dialog's buttons, the gun does not hear the clicks, and Escape does not pause under it.
//
// A click on the world (not on the UI) while nothing is up takes the cursor; that click is not
// a shot. "Pause" (Escape, a controller's start button) frees it and runs `onEscape` (the pause
// dialog), and so does the window losing the focus in play; "Pause" again, or "Cancel" (the back
// key), while `pauseDialog` is up with none of `dialogs` over it, runs `onResume`. The UI's
// keyboard and controller navigation is on only while a dialog is up. When the dialogs go, a
// cursor that was held when they came is held again, so play goes on where it stopped.
#include "platform/engine.h"
#include "platform/ui/ui_call.h"

#include <vector>

namespace sh {

class CursorLock final : public Behaviour {
public:
    std::vector<UiCall> onEscape;
    std::vector<UiCall> onResume;
    Ref<GameObject> pauseDialog;
    std::vector<Ref<GameObject>> dialogs;

    static void reflect(Reflection<CursorLock>& r);
    void update() override;
    void onDisable() override;

private:
    bool dialogUp() const;
    bool overPause() const; // one of `dialogs` is up (over the pause dialog, when both are)
    bool heldBeforeDialog_ = false;
};

} // namespace sh
