#pragma once
// The renderer's shader programs. Sources keep to what GLSL 3.30 core and GLSL ES 3.00 share;
// only the first line differs, chosen when they are compiled, and a variant's defines follow it.
#include "runtime/render/gl_api.h"

#include <string>

namespace sh {

// `defines`: lines put between the version line and the source, for a variant.
GLuint buildProgram(const char* label, const char* vertex, const char* fragment, bool es, std::string& why,
                    const char* defines = "");

// What a lit variant does; anything left out costs nothing per fragment.
enum LitFeature : unsigned {
    LitTexture = 1,  // the material's texture multiplies its colour
    LitCutout = 2,   // fragments under the alpha cut-out are dropped
    LitShadow = 4,   // the first light given casts the shadow map's shadow
    LitAdditive = 8, // colour scaled by alpha, written opaque, for additive blending
};
// The number of lights a variant shades with sits in the bits from here up: the loop over them
// is unrolled with that count fixed, so a fragment pays for the lights its draw was given and no
// more. (With the count a uniform the compiler still unrolls the loop to its bound of eight, and
// the software rasteriser then runs every turn, given or not.)
inline constexpr unsigned litLightShift = 4;
inline constexpr unsigned litLights(int count) { return static_cast<unsigned>(count) << litLightShift; }
// The lines that make the lit shaders into one variant; fogMode 0 is no fog, then linear,
// exponential, exponential squared.
std::string litDefines(unsigned features, int fogMode);

extern const char* const litVertexShader;
extern const char* const litFragmentShader;
extern const char* const depthVertexShader;
extern const char* const depthFragmentShader;
extern const char* const skyVertexShader;
extern const char* const skyFragmentShader;
extern const char* const particleVertexShader;
extern const char* const particleFragmentShader;
extern const char* const overlayVertexShader;
extern const char* const overlayFragmentShader;

} // namespace sh
