/*
 * Picks the component with the lowest hit order on one object; on a tie the first found stays.
 */
#include "game/level/props/breakable_prop.h"

namespace sh {

BreakableProp* BreakableProp::on(const GameObject& object) {
    BreakableProp* first = nullptr;
    for (BreakableProp* p : object.getComponents<BreakableProp>())
        if (!first || p->hitOrder() < first->hitOrder()) first = p;
    return first;
}

} // namespace sh
