#pragma once
// Lightflicker: a light whose intensity wanders with smooth noise over game time, each light
// on its own row of the noise so neighbours do not pulse together.
#include "platform/engine.h"
#include "platform/media/render.h"

namespace sh {

class Lightflicker final : public Behaviour {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;

    void start() override;
    void update() override;
    static void reflect(Reflection<Lightflicker>& r);

private:
    Ref<Light> mylight;
    float randomintensity = 0;
    bool reported_ = false;
};

} // namespace sh
