/*
 * Registers the two product fields by name for scene data.
 */
#include "game/monetisation/in_app_sku.h"

namespace sh {

void InAppSku::reflect(Reflection<InAppSku>& r) {
    r.field("InappName", &InAppSku::InappName).field("sku", &InAppSku::sku);
}
SH_REFLECT(InAppSku);

} // namespace sh
