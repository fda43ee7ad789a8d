#pragma once
// Scene-wide lighting, sky, fog and shadows written in a scene file. One on any object of a
// scene sets every RenderSettings value when the scene wakes — fields left out of the file
// take the defaults, so a scene looks the same whichever scene was shown before it.
#include "platform/media/render.h"
#include "runtime/render/render_settings_defaults.h"

namespace sh {

class RenderSettingsAuthoring final : public Behaviour {
public:
    Color ambientLight = render_defaults::ambientLight;
    Color skyColor = render_defaults::skyColor;
    Color horizonColor = render_defaults::horizonColor;
    bool fog = render_defaults::fog;
    Color fogColor = render_defaults::fogColor;
    FogMode fogMode = render_defaults::fogMode;
    float fogDensity = render_defaults::fogDensity;
    float fogStartDistance = render_defaults::fogStartDistance;
    float fogEndDistance = render_defaults::fogEndDistance;
    bool shadows = render_defaults::shadows;

    // Writes these values into RenderSettings (awake does it once).
    void apply() const;

    static void reflect(Reflection<RenderSettingsAuthoring>& r);
    void awake() override { apply(); }
};

} // namespace sh
