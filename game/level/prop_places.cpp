/*
 * Moves an object to one of its listed local poses, either by index or by a random draw that
 * avoids spots already in use. A draw ends in the same index call, so pose and remembered choice
 * stay in step. The list of taken spots must be carried from one draw to the next, because each
 * draw reads it and then adds to it.
 */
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

void PropPlaces::choose(std::vector<Vector3>& taken, float apart) {
    if (places.empty()) return;
    const std::size_t n = places.size();
    const auto first = static_cast<std::size_t>(Random::range(0, static_cast<int>(n)));
    const Transform* parent = transform().parent();
    // Places are relative to the parent but `taken` holds world positions, so both sides must be
    // in world space before distances mean anything.
    auto world = [&](std::size_t i) { return parent ? parent->transformPoint(places[i].position) : places[i].position; };
    auto free = [&](std::size_t i) {
        for (const Vector3& t : taken)
            if (glm::length(world(i) - t) < apart) return false;
        return true;
    };
    std::size_t pick = first;
    // The search wraps round: with 4 places and first = 2 it tries 2, 3, 0, 1. When none is free,
    // pick keeps the drawn place and the object stands there anyway.
    for (std::size_t k = 0; k < n; ++k)
        if (free((first + k) % n)) {
            pick = (first + k) % n;
            break;
        }
    standAt(pick);
    taken.push_back(world(pick));
}

} // namespace sh
