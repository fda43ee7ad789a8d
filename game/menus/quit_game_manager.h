#pragma once
// A panel of promotional entries, one of them shown at random each time it opens; each
// entry's button opens its own address.
#include "platform/engine.h"

#include <string>
#include <vector>

namespace sh {

class QuitGame_Manager final : public Behaviour {
public:
    std::vector<Ref<GameObject>> Games;

    void OpenLink(std::string url);

    void onEnable() override;

    static void reflect(Reflection<QuitGame_Manager>& r);
};

} // namespace sh
