#pragma once
// What RenderSettings::reset() restores, shared with the scene component that authors them.
#include "platform/media/render.h"

namespace sh::render_defaults {

inline constexpr Color ambientLight{0.21f, 0.22f, 0.25f, 1};
inline constexpr Color skyColor{0.36f, 0.52f, 0.78f, 1};
inline constexpr Color horizonColor{0.74f, 0.80f, 0.86f, 1};
inline constexpr bool fog = false;
inline constexpr Color fogColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr FogMode fogMode = FogMode::ExponentialSquared;
inline constexpr float fogDensity = 0.01f;
inline constexpr float fogStartDistance = 0;
inline constexpr float fogEndDistance = 300;
inline constexpr bool shadows = true;

} // namespace sh::render_defaults
