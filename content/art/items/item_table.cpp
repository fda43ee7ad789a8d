/*
 * Joins the five item families into one table, built on the first call and kept static so the
 * returned span stays valid.
 */
#include "content/art/items/items.h"

#include <vector>

namespace sh::art {

std::span<const ModelRecipe> itemModels() {
    static const auto all = [] {
        std::vector<ModelRecipe> t;
        for (auto group : {tablewareItems(), electronicItems(), produceItems(), containerItems(), statueItems()})
            t.insert(t.end(), group.begin(), group.end());
        return t;
    }();
    return all;
}

} // namespace sh::art
