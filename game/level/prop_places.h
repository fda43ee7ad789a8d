#pragma once
// Places a prop may stand in: the level's author lists several, and the run's seed picks one
// when the level is built, so two runs of a level differ while --seed repeats a run exactly.
// The object's own authored pose is not one of them unless listed.
#include "platform/engine.h"

#include <vector>

namespace sh {

struct PropPlace {
    Vector3 position{0};        // in the parent's space, like the object's own position
    Vector3 rotation{0};        // Euler angles in degrees
    static void reflect(Reflection<PropPlace>& r);
};

class PropPlaces final : public Behaviour {
public:
    std::vector<PropPlace> places;

    // Moves the object to place `index`; false when there is no such place.
    bool standAt(std::size_t index);
    // Moves it to a place drawn from the game's random source (nothing without places). A
    // place within `apart` of one in `taken` (world positions, props already placed) is passed
    // over for the next, so two props never share a spot; the one chosen is added to `taken`.
    void choose(std::vector<Vector3>& taken, float apart = 0.2f);
    // Which place it stands at: the last one `standAt` or `choose` picked, -1 before.
    int chosen() const { return chosen_; }

    static void reflect(Reflection<PropPlaces>& r);

private:
    int chosen_ = -1;
};

} // namespace sh
