/*
 * Ends the application on yes; reflection adds btnYes to the shared panel entries.
 */
#include "game/menus/popup_exit.h"

#include "platform/application.h"

namespace sh {

void popupExit::btnYes() { Application::quit(); }
void popupExit::reflect(Reflection<popupExit>& r) {
    reflectPanel(r);
    r.method("btnYes", &popupExit::btnYes);
}
SH_REFLECT(popupExit);

} // namespace sh
