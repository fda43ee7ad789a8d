/*
 * Publishes the empty press handler through reflection under the name Clicked.
 */
#include "game/menus/show_leader_board.h"

namespace sh {

void ShowLeaderBoard::reflect(Reflection<ShowLeaderBoard>& r) { r.method("Clicked", &ShowLeaderBoard::Clicked); }
SH_REFLECT(ShowLeaderBoard);

} // namespace sh
