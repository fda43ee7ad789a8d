#pragma once
// Marks the control that the back key (Escape, a controller's B) presses while a player could
// reach it: a dialog's close or "no", a panel's way back. The frontmost one that nothing covers
// is pressed when the key is let go, as the phone's back key is heard on release.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace sh {

class BackButton final : public Component {
public:
    static void reflect(Reflection<BackButton>& r);
};

} // namespace sh
