#pragma once
// Where the game keeps the player's settings and progress, shown in the settings panel so a
// player can find it (to back it up, or to send it with a report). A long path loses its
// middle, never its end.
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace sh {

class DataFolderText final : public Behaviour {
public:
    Ref<Text> label;
    std::string notOnDiskText = "仅在内存中，退出后不保存";

    void refresh();
    void start() override;
    static void reflect(Reflection<DataFolderText>& r);
};

} // namespace sh
