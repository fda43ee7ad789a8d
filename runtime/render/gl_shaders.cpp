/*
 * Builds linked GL programs from GLSL text and holds that text for lit surfaces, the depth pass,
 * the sky, particles and the screen overlay. A program's features are turned into #define lines by
 * litDefines, and buildProgram hands those to compile for both stages and links the result. A
 * failure comes back as program name 0 with the reason in `why`. No state is kept here, but a GL
 * context must be current, and the caller owns the returned program. The sources fix their
 * attribute locations, so vertex layouts set up elsewhere, such as in GpuMeshCache::upload, must
 * keep the same numbers.
 */
#include "runtime/render/gl_shaders.h"

#include <vector>

namespace sh {
namespace {

// Returns a shader name the caller must delete, or 0 with `why` set to the label, the stage and
// the driver's log. On success `why` is left as it was.
GLuint compile(GLenum kind, const char* source, const char* defines, bool es, std::string& why,
               const char* label) {
    // GLSL wants #version ahead of everything else, which is why the shader texts carry none. ES
    // has no default precision for floats in fragment shaders, nor for sampler2DShadow in either
    // stage, so without these lines the ES build would fail.
    const char* header =
        es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
    // GL joins the three strings in this order, so the defines come after #version and before the
    // first #ifdef that tests them.
    const char* parts[] = {header, defines, source};
    GLuint s = glCreateShader(kind);
    // With no lengths given, each string is read up to its terminating zero, so `defines` must be
    // a real string, empty when there is nothing to define.
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The length GL reports counts the terminating zero and is 0 when there is no log. The
        // buffer then still has one zeroed byte, so log.data() reads as an empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        why = std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
              " shader does not compile: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

// Both stages get the same defines, so a varying such as vUv, present only with SH_TEXTURE, is
// declared on both sides or on neither.
GLuint buildProgram(const char* label, const char* vertex, const char* fragment, bool es, std::string& why,
                    const char* defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, es, why, label);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, es, why, label);
    if (!fs) {
        // The vertex shader already compiled and nothing else holds its name, so it would leak on
        // this early return.
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL keeps it until the program goes. Doing it
    // before the link check frees both on either outcome.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A fixed buffer: a longer log is cut to 1023 characters and still ends in a zero.
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string(label) + " program does not link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Per-instance model matrices arrive as attributes 4..7, so one draw covers every copy. The lit
// shaders come in variants (see litDefines): what a material or a batch does not use is left out
// of the source, since the software rasteriser pays for both sides of every branch.
const char* const litVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef SH_TEXTURE
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The normal matrix up to a factor: the columns' cross products are the inverse transpose
    // times the determinant, and the fragments normalise the normal and turn it to face the eye.
    mat3 m = mat3(aModel);
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
#ifdef SH_TEXTURE
    vUv = vec2(aUv.x, 1.0 - aUv.y) * uTextureScale; // mesh v runs up, texture rows down
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Lighting is done in linear light and turned into sRGB at the very end. SH_LIGHTS lights are
// given; with SH_SHADOW the shadow-casting light is always the first of them.
const char* const litFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef SH_TEXTURE
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SH_SHADOW
// The light's box is orthographic, so its coordinates are affine in the world position and are
// found here from vWorld: one value less for the rasteriser to set up and carry per triangle.
uniform mat4 uShadowViewProjection;
uniform sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uAlphaCutoff;
uniform float uRoughness;
uniform float uMetallic;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec4 uFog;
uniform vec3 uFogColor;

#ifdef SH_SHADOW
float shadowFactor(float bias) {
    vec3 p = (uShadowViewProjection * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 0.5, p.z - bias));
    return lit * 0.25;
}
#endif

// Light i's share, without its shadow; ndl comes back for the shadow's bias.
vec3 shade(int i, vec3 n, vec3 v, vec3 diffuseColor, vec3 specularColor, float shininess, out float ndl) {
    vec3 l;
    float attenuation = 1.0;
    if (uLightPosition[i].w < 0.5) {
        l = -uLightPosition[i].xyz;
    } else {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        l = toLight / max(d, 1e-4);
        float r = d / max(uLightColor[i].w, 1e-4);
        float window = clamp(1.0 - r * r, 0.0, 1.0);
        attenuation = window * window / (1.0 + 25.0 * r * r);
        if (uLightPosition[i].w > 1.5) {
            float c = dot(-l, uLightSpot[i].xyz);
            attenuation *= smoothstep(uLightSpot[i].w, uLightSpot[i].w + (1.0 - uLightSpot[i].w) * 0.2, c);
        }
    }
    ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    return (diffuseColor + specularColor * highlight) * uLightColor[i].rgb * ndl * attenuation;
}

void main() {
    vec4 base = uColor * vColor;
#ifdef SH_TEXTURE
    base *= texture(uTexture, vUv);
#endif
#ifdef SH_CUTOUT
    if (base.a < uAlphaCutoff) discard;
#endif
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) n = -n; // the inside of a double-sided surface, or a flipped normal
    float shininess = mix(256.0, 4.0, clamp(uRoughness, 0.0, 1.0));
    vec3 diffuseColor = base.rgb * (1.0 - uMetallic);
    vec3 specularColor = mix(vec3(0.04), base.rgb, uMetallic) * (1.0 - uRoughness * 0.8);
    vec3 light = uAmbient * base.rgb;
    int first = 0;
    float ndl;
#ifdef SH_SHADOW
    vec3 shadowed = shade(0, n, v, diffuseColor, specularColor, shininess, ndl);
    if (ndl > 0.0) light += shadowed * shadowFactor(max(0.0015 * (1.0 - ndl), 0.0005));
    first = 1;
#endif
    for (int i = first; i < SH_LIGHTS; ++i) {
        vec3 share = shade(i, n, v, diffuseColor, specularColor, shininess, ndl);
        if (ndl > 0.0) light += share; // a light behind the surface adds nothing, not even a NaN
    }
    vec3 color = light + uEmission;
#if SH_FOG > 0
    float d = length(uCameraPosition - vWorld);
#if SH_FOG == 1
    float f = clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
#elif SH_FOG == 2
    float f = exp(-uFog.y * d);
#else
    float f = exp(-(uFog.y * d) * (uFog.y * d));
#endif
    color = mix(uFogColor, color, f);
#endif
#ifdef SH_ADDITIVE
    fragColor = vec4(pow(max(color * base.a, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
#else
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
#endif
}
)";

// The low bits of `features` are switches and the bits from litLightShift up are the light count.
// LitTexture | LitShadow | (3u << litLightShift) with fog mode 2 gives SH_TEXTURE, SH_SHADOW,
// SH_LIGHTS 3 and SH_FOG 2.
std::string litDefines(unsigned features, int fogMode) {
    std::string d;
    if (features & LitTexture) d += "#define SH_TEXTURE\n";
    if (features & LitCutout) d += "#define SH_CUTOUT\n";
    if (features & LitShadow) d += "#define SH_SHADOW\n";
    if (features & LitAdditive) d += "#define SH_ADDITIVE\n";
    // Always defined, since the light loop uses it as its bound. The uniform arrays hold 8 lights,
    // so the count must not pass 8, and with SH_SHADOW it must be at least 1 because light 0 is
    // shaded outside the loop.
    d += "#define SH_LIGHTS " + std::to_string(features >> litLightShift) + "\n";
    // 0 leaves fog out, 1 is linear, 2 exponential, and anything higher exponential squared. In
    // linear mode, with uFog.z 10 and uFog.w 50, a point 20 away keeps (50 - 20) / 40 = 0.75 of
    // its own colour.
    d += "#define SH_FOG " + std::to_string(fogMode) + "\n";
    return d;
}

// Position and matrix sit at the lit shader's locations 0 and 4, so one vertex array serves both
// passes, and a depthOnly mesh needs no other attributes.
const char* const depthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

// The depth stored is the rasterised one. Nothing is discarded, so cutout textures have no effect
// here.
const char* const depthFragmentShader = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen; the colour follows the view direction's height.
const char* const skyVertexShader = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction is not of unit length, hence the normalize. The blend reaches uSky at
// a height of 1 / 1.6 = 0.625, and everything below the horizon is plain uHorizon.
const char* const skyFragmentShader = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
uniform vec3 uSky;
uniform vec3 uHorizon;
void main() {
    float up = normalize(vDirection).y;
    fragColor = vec4(mix(uHorizon, uSky, clamp(up * 1.6, 0.0, 1.0)), 1.0);
}
)";

// Particle quads arrive already facing the camera, in world space. Their colours are drawn as
// authored, like the lit shader's output: not lit, only tinted and textured.
const char* const particleVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Discarded fragments touch neither colour nor depth. An alpha of 1/255, about 0.0039, still
// passes the 0.002 limit, but halved by the tint it does not. The colour is not multiplied by
// alpha here, which leaves that to the blending.
const char* const particleFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
void main() {
    vec4 c = vColor * uTint * texture(uTexture, vUv);
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Screen pixels, y down; colours and textures are drawn as authored (sRGB), over the frame.
const char* const overlayVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One program draws both plain and textured quads, with uHasTexture as the switch. Alpha-only
// textures sample as white with their alpha, so the product is the vertex colour with its alpha
// scaled. Nothing is encoded to sRGB here, so textures must come from GpuTextureCache::get with
// `srgb` false.
const char* const overlayFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
void main() {
    vec4 c = vColor;
    if (uHasTexture > 0.5) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

} // namespace sh
