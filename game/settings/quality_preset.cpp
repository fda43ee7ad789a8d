/*
 * Writes a preset's three graphics values to the settings, and finds the lit button by comparing
 * the stored values with the preset lists. No chosen preset is remembered: Apply() stores the
 * values, then refresh() asks current() which entry they match. A value changed elsewhere
 * therefore moves or clears the highlight at the next refresh.
 */
#include "game/settings/quality_preset.h"

#include "platform/media/render.h"
#include "platform/settings.h"

#include <cmath>

namespace sh {

void QualityPreset::reflect(Reflection<QualityPreset>& r) {
    r.field("renderScales", &QualityPreset::renderScales)
        .field("shadows", &QualityPreset::shadows)
        .field("particles", &QualityPreset::particles)
        .field("buttons", &QualityPreset::buttons)
        .field("litColor", &QualityPreset::litColor)
        .field("unlitColor", &QualityPreset::unlitColor)
        .method("Apply", &QualityPreset::Apply)
        .method("refresh", &QualityPreset::refresh);
}
SH_REFLECT(QualityPreset);

void QualityPreset::awake() { refresh(); }

void QualityPreset::Apply(int preset) {
    // All three lists must have the entry, checked before the first write so that a bad number
    // changes nothing.
    if (preset < 0 || preset >= static_cast<int>(renderScales.size()) ||
        preset >= static_cast<int>(shadows.size()) || preset >= static_cast<int>(particles.size()))
        return;
    const auto i = static_cast<std::size_t>(preset);
    Settings::setFloat(RenderScale::settingsKey, renderScales[i]);
    Settings::setInt(GraphicsSwitches::shadowsKey, shadows[i]);
    Settings::setInt(GraphicsSwitches::particlesKey, particles[i]);
    refresh();
}

int QualityPreset::current() const {
    const float scale = Settings::getFloat(RenderScale::settingsKey, RenderScale::standard);
    const int shadow = Settings::getInt(GraphicsSwitches::shadowsKey, 1);
    const int particle = Settings::getInt(GraphicsSwitches::particlesKey, 1);
    // Scales closer than 0.005 count as equal and switches compare as on or off. With the default
    // lists, a stored 0.752, 0 and 1 match preset 1. The first match wins.
    for (std::size_t i = 0; i < renderScales.size() && i < shadows.size() && i < particles.size(); ++i)
        if (std::abs(renderScales[i] - scale) < 0.005f && (shadows[i] != 0) == (shadow != 0) &&
            (particles[i] != 0) == (particle != 0))
            return static_cast<int>(i);
    return -1;
}

void QualityPreset::refresh() {
    // With -1 no index is equal, so every button present gets unlitColor.
    const int lit = current();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->color = static_cast<int>(i) == lit ? litColor : unlitColor;
}

} // namespace sh
