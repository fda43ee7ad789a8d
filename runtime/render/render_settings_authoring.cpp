/*
 * Copies one scene component's lighting, sky, fog and shadow values into the global RenderSettings
 * when it awakes. The values are copied once, so changing a field later has no effect until
 * apply() runs again, and the last component to apply wins.
 */
#include "runtime/render/render_settings_authoring.h"

#include <algorithm>

namespace sh {

void RenderSettingsAuthoring::apply() const {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::skyColor = skyColor;
    RenderSettings::horizonColor = horizonColor;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    // A negative density is raised to zero; the other values are copied as written.
    RenderSettings::fogDensity = std::max(fogDensity, 0.0f);
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::shadows = shadows;
}

// A new field needs a line here and another in apply(), or it is either not reflected or never
// reaches RenderSettings.
void RenderSettingsAuthoring::reflect(Reflection<RenderSettingsAuthoring>& r) {
    r.field("ambientLight", &RenderSettingsAuthoring::ambientLight)
        .field("skyColor", &RenderSettingsAuthoring::skyColor)
        .field("horizonColor", &RenderSettingsAuthoring::horizonColor)
        .field("fog", &RenderSettingsAuthoring::fog)
        .field("fogColor", &RenderSettingsAuthoring::fogColor)
        .field("fogMode", &RenderSettingsAuthoring::fogMode)
        .field("fogDensity", &RenderSettingsAuthoring::fogDensity)
        .field("fogStartDistance", &RenderSettingsAuthoring::fogStartDistance)
        .field("fogEndDistance", &RenderSettingsAuthoring::fogEndDistance)
        .field("shadows", &RenderSettingsAuthoring::shadows);
}
SH_REFLECT(RenderSettingsAuthoring);

} // namespace sh
