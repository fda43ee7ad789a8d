/*
 * Hands a bundle's purchase to the advertising manager and hides the dialog on close.
 */
#include "game/menus/store.h"

#include "game/monetisation/adds_manager.h"

namespace sh {

void Store::InAppPurchase(std::string ia_sku) {
    // Without a manager the press does nothing.
    if (AddsManager* ads = AddsManager::Instance()) ads->InappPurchase(std::move(ia_sku));
}

void Store::close() { gameObject().setActive(false); }

void Store::reflect(Reflection<Store>& r) {
    r.method("InAppPurchase", &Store::InAppPurchase).method("close", &Store::close);
}
SH_REFLECT(Store);

} // namespace sh
