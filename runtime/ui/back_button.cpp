/*
 * Registers BackButton for reflection without exposing any fields or methods.
 */
#include "platform/ui/back_button.h"

namespace sh {

void BackButton::reflect(Reflection<BackButton>&) {}
SH_REFLECT(BackButton);

} // namespace sh
