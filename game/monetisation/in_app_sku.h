#pragma once
// One billing product: its display name and its product id in the store.
#include "platform/engine.h"

#include <string>

namespace sh {

struct InAppSku {
    std::string InappName = "Cash pack 1";
    std::string sku = "cp1";

    static void reflect(Reflection<InAppSku>& r);
};

} // namespace sh
