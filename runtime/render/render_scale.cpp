/*
 * Holds the one render scale in use and keeps it within range whether it comes from a caller or
 * from Settings. Setting it also stores it, while loading only reads.
 */
#include "runtime/render/render_scale.h"

#include "platform/media/render.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

float current = RenderScale::standard;

} // namespace

float clampRenderScale(float scale) {
    // Handled before std::clamp, which would pass NaN straight through; infinities go to the
    // nearer end.
    if (!std::isfinite(scale)) return std::isnan(scale) ? RenderScale::standard : scale > 0 ? RenderScale::highest : RenderScale::lowest;
    return std::clamp(scale, RenderScale::lowest, RenderScale::highest);
}

Vector2 sceneSizeFor(Vector2 target, float scale) {
    scale = clampRenderScale(scale);
    // The floor of one keeps a zero-sized target from giving an empty scene.
    return {std::max(std::round(target.x * scale), 1.0f), std::max(std::round(target.y * scale), 1.0f)};
}

float RenderScale::get() { return current; }

void RenderScale::set(float scale) {
    current = clampRenderScale(scale);
    Settings::setFloat(settingsKey, current);
}

void RenderScale::load() { current = clampRenderScale(Settings::getFloat(settingsKey, standard)); }

} // namespace sh
