#pragma once
// The loading screen: after a short wait it starts a scene load and shows its progress on a
// bar and as a percentage, and goes away when the new scene is in.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace sh {

class Loading final : public Behaviour {
public:
    Ref<Image> loadingBar;
    Ref<Text> LoadingCounter;
    AsyncOperation a;

    void LoadLevel(std::string level, float delay);
    void LoadLevel(int level, float delay);
    // Shows a load someone else started.
    void follow(AsyncOperation load) { a = std::move(load); }

    // The percentage as the screen writes it: progress x 100 in its shortest decimal form,
    // cut to four characters ("50", "12.3", "100").
    static std::string percentText(float progress);

    void onEnable() override;
    void update() override;

    static void reflect(Reflection<Loading>& r);

private:
    Sequence loadByName(std::string level, float delay);
    Sequence loadByIndex(int level, float delay);
};

} // namespace sh
