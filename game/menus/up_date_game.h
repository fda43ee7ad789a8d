#pragma once
// The update prompt: when the published version (the "Version" setting the more-games
// download stores) differs from this build's, it offers the store page of the game. It
// outlives scene loads until the player cancels it.
#include "platform/engine.h"

namespace sh {

class UpDateGame final : public Behaviour {
public:
    Ref<GameObject> upgradePopUp;

    // A published version is stored, is not empty and is not this build's.
    bool isUpdateRequire() const;

    void btnUpdate();
    void btnCancel();

    void start() override;

    static void reflect(Reflection<UpDateGame>& r);

private:
    static Ref<UpDateGame> kept_; // the prompt that survives scene loads
};

} // namespace sh
