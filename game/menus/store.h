#pragma once
// The store dialog of cash bundles: a bundle's button starts its purchase through the
// advertising manager; close hides the dialog.
#include "platform/engine.h"

#include <string>

namespace sh {

class Store final : public Behaviour {
public:
    void InAppPurchase(std::string ia_sku);
    void close();

    static void reflect(Reflection<Store>& r);
};

} // namespace sh
