#pragma once
// The leaderboard button. There is no leaderboard yet: the press is taken and nothing follows.
#include "platform/engine.h"

namespace sh {

class ShowLeaderBoard final : public Behaviour {
public:
    void Clicked() {}

    static void reflect(Reflection<ShowLeaderBoard>& r);
};

} // namespace sh
