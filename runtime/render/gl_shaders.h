#pragma once
// The renderer's shader programs. Sources keep to what GLSL 3.30 core and GLSL ES 3.00 share;
// only the first line differs, chosen when they are compiled.
#include <epoxy/gl.h>

#include <string>

namespace sh {

GLuint buildProgram(const char* label, const char* vertex, const char* fragment, bool es, std::string& why);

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
