#pragma once
// The GL the renderer calls: libepoxy's loader natively (desktop GL 3.3 or GLES 3.0, whichever
// the driver gives), the GLES 3 headers in the browser, where WebGL 2 is the only GL there is.
// The few questions about the context that epoxy answers natively are answered here for both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>

#include <cstring>
#else
#include <epoxy/gl.h>
#endif

namespace sh {

#if defined(__EMSCRIPTEN__)

inline bool glContextIsDesktop() { return false; }

// Major × 10 + minor, as epoxy_gl_version() counts: 30 for WebGL 2.
inline int glContextVersion() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
}

inline bool glContextHasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))))
            if (std::strcmp(ext, name) == 0) return true;
    return false;
}

// The browser paces frames itself; the page asks for GLES 3.0 first.
inline constexpr bool glSwapIntervalWanted = false;
inline constexpr bool glEsFirst = true;
// WebGL 2 leaves out texture swizzles: a one-channel texture samples as red there, so
// alpha-only pictures go up as RGBA.
inline constexpr bool glTextureSwizzle = false;

#else

inline bool glContextIsDesktop() { return epoxy_is_desktop_gl(); }
inline int glContextVersion() { return epoxy_gl_version(); }
inline bool glContextHasExtension(const char* name) { return epoxy_has_gl_extension(name); }
inline constexpr bool glSwapIntervalWanted = true;
inline constexpr bool glEsFirst = false;
inline constexpr bool glTextureSwizzle = true;

#endif

} // namespace sh
