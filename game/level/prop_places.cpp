#include "game/level/prop_places.h"

namespace sh {

void PropPlace::reflect(Reflection<PropPlace>& r) {
    r.field("position", &PropPlace::position).field("rotation", &PropPlace::rotation);
}
SH_REFLECT(PropPlace);

void PropPlaces::reflect(Reflection<PropPlaces>& r) { r.field("places", &PropPlaces::places); }
SH_REFLECT(PropPlaces);

bool PropPlaces::standAt(std::size_t index) {
    if (index >= places.size()) return false;
    Transform& t = transform();
    t.setLocalPosition(places[index].position);
    t.setLocalRotation(eulerDegrees(places[index].rotation));
    chosen_ = static_cast<int>(index);
    return true;
}

void PropPlaces::choose() {
    if (places.empty()) return;
    standAt(static_cast<std::size_t>(Random::range(0, static_cast<int>(places.size()))));
}

} // namespace sh
