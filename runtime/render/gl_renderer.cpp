/*
 * Draws a game's frames with OpenGL or OpenGL ES through an SDL window, shown or hidden. A frame
 * runs from beginFrame, through drawCamera for its cameras and drawOverlay for the UI, to
 * endFrame; readPixels can fetch the finished picture. Cameras draw into `scene`, which is the
 * full-size frame or a smaller target that finishScene stretches onto it before full-size drawing
 * starts. State owns the window, the context and the GL objects, and remembers which program,
 * material and lights were last set so that repeated settings are skipped. Those memories are
 * valid only while nothing else changes the GL state, so drawCamera clears them after using other
 * programs.
 */
#include "runtime/render/gl_renderer.h"

#include "runtime/render/player_graphics.h"

#include "platform/engine/log.h"
#include "runtime/render/gl_api.h"
#include "runtime/render/gl_resources.h"
#include "runtime/render/gl_shaders.h"
#include "runtime/render/null_renderer.h"

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace sh {
namespace {

// Side of the square shadow map in texels. It sizes both the texture and the viewport of the
// shadow pass, which have to agree.
constexpr int shadowMapSize = 2048;

// Uniform locations of one lit program. litVariant fills them by position, so a new member must go
// at the same place here and in its list. A variant without some uniform holds -1 for it, which
// the glUniform calls silently ignore.
struct LitUniforms {
    GLint viewProjection, shadowViewProjection, textureScale, color, emission, alphaCutoff, roughness, metallic,
        ambient, cameraPosition, lightPosition, lightColor, lightSpot, fog, fogColor;
};

// One lit variant, with what it was last given: uniforms belong to a program, so each keeps its
// own camera, material and lights.
struct LitProgram {
    GLuint program = 0;
    LitUniforms u{};
    // Starts at -1, which no pass equals: drawCamera raises cameraPass from 0 before any lit batch
    // is drawn.
    long camera = -1;             // the camera pass whose view it holds
    // Compared by address. useLit clears it at the first use in each camera pass, so a material
    // edited between passes is sent again.
    const Material* material = nullptr;
    // A mask means something only together with one camera's light list, so useLit drops it at
    // each new pass even if the next mask has the same bits.
    int lights = -1;              // the light mask it holds, this camera pass
};

// The view a camera's lit variants share.
struct LitView {
    // drawCamera fills this once a pass; useLit copies it into a variant the first time that
    // variant is used in the pass.
    Matrix4 viewProjection{1}, shadowViewProjection{1};
    Vector3 cameraPosition{0}, ambient{0}, fogColor{0};
    Vector4 fog{0};
};

// Turns the fog settings into a number: 0 for off, 1 for linear, 2 for exponential, 3 for any
// other mode. The number is part of a variant's key and is also sent to the shader as fog.x.
int fogModeNow() {
    return !RenderSettings::fog                              ? 0
           : RenderSettings::fogMode == FogMode::Linear      ? 1
           : RenderSettings::fogMode == FogMode::Exponential ? 2
                                                             : 3;
}

// A framebuffer with a colour texture and a depth buffer, remade when its size changes; or the
// window's own framebuffer, which has only a size to follow.
struct Target {
    // A window target keeps buffer at 0, which is GL's name for the window's framebuffer, so
    // callers bind `buffer` the same way for both kinds.
    GLuint buffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool window = false;

    // Sizes are raised to at least 1, so a window of 0 by 0 still gives a valid target. When the
    // storage is remade, the framebuffer is left bound; on either early return the bindings are
    // untouched, so callers bind what they need themselves.
    void ensure(int w, int h, GLenum filter) {
        w = std::max(w, 1), h = std::max(h, 1);
        if (window) {
            width = w, height = h;
            return;
        }
        // The filter is applied only when the storage is remade, so a call with the same size and
        // another filter changes nothing.
        if (buffer && w == width && h == height) return;
        // The names are made once. A resize gives the same objects new storage and attaches them
        // again.
        if (!buffer) {
            glGenFramebuffers(1, &buffer);
            glGenTextures(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        width = w, height = h;
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level, and GL's default minifying filter expects mipmaps, so
        // without this setting the texture would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    // The names are not reset to 0, so a released target must not be used again; ~State is the
    // caller.
    void release() {
        if (window) return;
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &buffer);
    }
};

// One corner of an overlay quad. create describes this layout to GL through offsetof, so a changed
// type here needs its attribute call changed too.
struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

} // namespace

// Everything the renderer owns. `scene` points at a member of the same object, so a State must
// stay at one address; it is therefore held by unique_ptr and never copied.
struct GlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    bool hidden = false;
    bool pumpEvents = false;
    int width = 0, height = 0;

    Target frame;         // the finished frame, at the window's size: the UI is drawn here
    Target scaled;        // the cameras' target below render scale 1
    Target* scene = &frame; // where this frame's cameras draw
    bool sceneOpen = false; // the cameras' picture is not yet on the frame
    GLuint shadowBuffer = 0, shadowMap = 0;
    GLuint depth = 0, sky = 0, overlay = 0, particle = 0;
    // A std::map keeps its elements in place as others are added, so `lit` stays valid when a
    // later batch builds another variant.
    std::map<unsigned, LitProgram> litPrograms; // by features and fog mode, made when first drawn with
    std::set<unsigned> litFailed;               // variants that did not build, told once
    // Null means that the current GL program is unknown or not a lit one, and makes the next
    // useLit bind its program.
    LitProgram* lit = nullptr;                  // the variant in use
    LitView view;
    // Numbers the camera passes over the renderer's whole life, not per frame, so a variant last
    // used in an earlier frame is seen as stale too.
    long cameraPass = 0;
    GLint depthViewProjection = -1, skyInverse = -1, skyColor = -1, skyHorizon = -1, overlayScreen = -1,
          overlayTexture = -1, overlayHasTexture = -1, particleViewProjection = -1, particleTint = -1;
    GLuint emptyVao = 0, instanceBuffer = 0, overlayVao = 0, overlayVertices = 0, overlayIndices = 0;
    GLuint particleVao = 0, particleVertices = 0, particleIndices = 0;
    // instanceCapacity counts bytes, while particleQuadCapacity counts quads.
    std::size_t instanceCapacity = 0, overlayCapacity = 0, particleQuadCapacity = 0;
    std::vector<Matrix4> instances;
    std::vector<OverlayVertex> overlayData;
    std::unique_ptr<GpuMeshCache> meshes;
    std::unique_ptr<GpuTextureCache> textures = std::make_unique<GpuTextureCache>();
    // Counts frames begun; beginFrame sweeps the caches by it.
    long frame_ = 0;

    // GL objects can be deleted only while their context exists. The caches are reset by hand here
    // because members are destroyed after this body, when the context would already be gone. A
    // State abandoned halfway through create works too: names still 0 are ignored by the glDelete
    // calls.
    ~State() {
        if (context) {
            meshes.reset();
            textures.reset();
            GLuint programs[] = {depth, sky, overlay, particle};
            for (GLuint p : programs) glDeleteProgram(p);
            for (auto& [key, p] : litPrograms) glDeleteProgram(p.program);
            GLuint buffers[] = {instanceBuffer, overlayVertices, overlayIndices, particleVertices, particleIndices};
            glDeleteBuffers(5, buffers);
            GLuint arrays[] = {emptyVao, overlayVao, particleVao};
            glDeleteVertexArrays(3, arrays);
            glDeleteTextures(1, &shadowMap);
            glDeleteFramebuffers(1, &shadowBuffer);
            // The buffer is 0 for a target that was never sized and for the window's own
            // framebuffer; neither has anything to delete.
            if (frame.buffer) frame.release();
            if (scaled.buffer) scaled.release();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        // With neither window nor context, create has either already shut the video subsystem down
        // or never started it, so quitting here would be one quit too many.
        if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool buildPrograms(std::string& why);
    void finishScene();
    void uploadInstances(const std::vector<DrawItem>& items);
    // `lit`: the camera's list, whose lights the batches pick from; null for the depth-only pass.
    void drawBatches(const std::vector<DrawItem>& items, const std::vector<Batch>& batches, const DrawList* lit,
                     RenderStats& stats);
    LitProgram* litVariant(unsigned features, std::string& why);
    // Makes the variant a batch needs current, with this camera's view; null when it will not build.
    LitProgram* useLit(const Material& m, bool shadowed, int lightCount);
    void setLights(const DrawList& list, LightMask mask);
    void setMaterial(const Material& m);
    void bindMaterial(const Material& m, RenderStats& stats);
    const Material* boundMaterial = nullptr; // whose texture, culling and blending are set
    void uploadParticles(const DrawList& list);
    void drawParticles(const CameraView& camera, const ParticleDraw& draw, RenderStats& stats);
};

namespace {

// Gives -1 for a uniform the linked program does not use; setting a value at -1 does nothing.
GLint loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Whether the window's framebuffer came with the depth buffer asked for (SDL asks the context
// what it got). Drawing the frame there saves a copy of the whole frame each frame, and the
// frame's own colour buffer.
bool windowHasDepth() {
    // Needs the context to be current. 24 bits are asked for, but a driver may give fewer, and 16
    // are accepted.
    int bits = 0;
    return SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &bits) == 0 && bits >= 16;
}

} // namespace

// Finds or builds the program for a set of features under the present fog mode. The features take
// the low 8 bits of the key and the fog mode the bits above: features 5 with fog mode 2 give 5 |
// 512 = 517. Features must stay below 256 or they would run into the fog bits.
LitProgram* GlRenderer::State::litVariant(unsigned features, std::string& why) {
    const int fogMode = fogModeNow();
    const unsigned key = features | static_cast<unsigned>(fogMode) << 8;
    if (auto found = litPrograms.find(key); found != litPrograms.end()) return &found->second;
    // A variant that failed before returns null with `why` untouched, which is how useLit knows
    // not to log it again.
    if (litFailed.count(key)) return nullptr;
    const std::string defines = litDefines(features, fogMode);
    const GLuint program = buildProgram("lit", litVertexShader, litFragmentShader, es, why, defines.c_str());
    if (!program) {
        litFailed.insert(key);
        return nullptr;
    }
    LitProgram& p = litPrograms[key];
    p.program = program;
    // The order is that of LitUniforms' declaration; two swapped lines would still compile and
    // send values to the wrong uniforms.
    p.u = {loc(program, "uViewProjection"), loc(program, "uShadowViewProjection"),
           loc(program, "uTextureScale"),   loc(program, "uColor"),
           loc(program, "uEmission"),       loc(program, "uAlphaCutoff"),
           loc(program, "uRoughness"),      loc(program, "uMetallic"),
           loc(program, "uAmbient"),        loc(program, "uCameraPosition"),
           loc(program, "uLightPosition"),  loc(program, "uLightColor"),
           loc(program, "uLightSpot"),      loc(program, "uFog"),
           loc(program, "uFogColor")};
    // Sampler uniforms stay with the program, so they are set once here. Unit 0 is where
    // bindMaterial puts the material's texture, and unit 1 is where drawCamera puts the shadow
    // map. The new program is left current without `lit` knowing, which does no harm because
    // useLit compares against this new address and binds it.
    glUseProgram(program);
    glUniform1i(loc(program, "uTexture"), 0);
    glUniform1i(loc(program, "uShadowMap"), 1);
    return &p;
}

// Chooses the variant from the light count, the material's texture and blend mode, and whether the
// shadow reaches the batch. A Transparent material adds no feature bit: it differs from an opaque
// one in its blending, which bindMaterial sets.
LitProgram* GlRenderer::State::useLit(const Material& m, bool shadowed, int lightCount) {
    unsigned features = litLights(lightCount);
    if (m.texture) features |= LitTexture;
    if (m.blend == BlendMode::Cutout) features |= LitCutout;
    if (m.blend == BlendMode::Additive) features |= LitAdditive;
    if (shadowed) features |= LitShadow;
    std::string why;
    LitProgram* p = litVariant(features, why);
    if (!p) {
        // The message is filled on the first failure alone, so a broken variant is logged once and
        // not for each batch that wants it.
        if (!why.empty()) Log::error("render: " + why);
        return nullptr;
    }
    if (p != lit) {
        glUseProgram(p->program);
        lit = p;
    }
    // First use of this program in the pass: send the camera's values and forget the material and
    // lights, so drawBatches and setLights send those again. Switching back to the variant later
    // in the same pass skips all of this.
    if (p->camera != cameraPass) {
        p->camera = cameraPass;
        p->material = nullptr;
        p->lights = -1;
        glUniformMatrix4fv(p->u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniformMatrix4fv(p->u.shadowViewProjection, 1, GL_FALSE, glm::value_ptr(view.shadowViewProjection));
        glUniform3f(p->u.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform3f(p->u.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
        glUniform4f(p->u.fog, view.fog.x, view.fog.y, view.fog.z, view.fog.w);
        glUniform3f(p->u.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    }
    return p;
}

bool GlRenderer::State::buildPrograms(std::string& why) {
    // The plainest lit variant is built now, so a driver that cannot take the lit shaders says so
    // when the window opens; the rest are built when something first needs them.
    LitProgram* plain = litVariant(0, why);
    // Each program is built only if the one before it succeeded, so `why` tells of the first
    // failure and a non-zero `particle` proves that all were built. On failure ~State deletes
    // those already made.
    depth = plain ? buildProgram("shadow", depthVertexShader, depthFragmentShader, es, why) : 0;
    sky = depth ? buildProgram("sky", skyVertexShader, skyFragmentShader, es, why) : 0;
    overlay = sky ? buildProgram("overlay", overlayVertexShader, overlayFragmentShader, es, why) : 0;
    particle = overlay ? buildProgram("particle", particleVertexShader, particleFragmentShader, es, why) : 0;
    if (!particle) return false;
    depthViewProjection = loc(depth, "uViewProjection");
    skyInverse = loc(sky, "uInverseViewProjection");
    skyColor = loc(sky, "uSky");
    skyHorizon = loc(sky, "uHorizon");
    overlayScreen = loc(overlay, "uScreen");
    overlayTexture = loc(overlay, "uTexture");
    overlayHasTexture = loc(overlay, "uHasTexture");
    // glUniform calls act on the current program, so each program has to be in use before its
    // sampler is set.
    glUseProgram(overlay);
    glUniform1i(overlayTexture, 0);
    particleViewProjection = loc(particle, "uViewProjection");
    particleTint = loc(particle, "uTint");
    glUseProgram(particle);
    glUniform1i(loc(particle, "uTexture"), 0);
    return true;
}

// Below render scale 1 the cameras' picture is stretched over the whole frame, filtered, before
// anything is drawn at full size on top of it.
void GlRenderer::State::finishScene() {
    // drawOverlay, endFrame and readPixels all call this; whichever comes first in a frame does
    // the work and the flag makes the others return at once. For example, a 960x540 scene is
    // stretched to a 1920x1080 frame, and the frame is left bound with its full viewport for what
    // follows.
    if (!sceneOpen) return;
    sceneOpen = false;
    // The cameras drew straight into the frame, so there is nothing to copy.
    if (scene == &frame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->buffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.buffer);
    // Colour alone is copied. GL allows linear filtering in a blit only for colour, and the
    // overlay drawn afterwards does not test depth.
    glBlitFramebuffer(0, 0, scene->width, scene->height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.buffer);
    glViewport(0, 0, frame.width, frame.height);
}

// Every instance matrix of a pass goes up in one upload; batches then point into it.
void GlRenderer::State::uploadInstances(const std::vector<DrawItem>& items) {
    // Matrices keep the order of the items, so a batch's `first` indexes both lists. An upload
    // replaces the previous pass's matrices, so it must come after that pass's draws and before
    // its own.
    instances.clear();
    for (const DrawItem& i : items) instances.push_back(i.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Room for at least one matrix is counted, so an empty first pass still gives the buffer some
    // storage.
    const std::size_t bytes = std::max<std::size_t>(instances.size(), 1) * sizeof(Matrix4);
    if (bytes > instanceCapacity) {
        // Growth at least doubles: 10 matrices take 640 bytes, and an 11th, needing 704, raises
        // the capacity to 1280. Lists that grow slowly therefore do not reallocate on each frame.
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Matrix4)),
                        instances.data());
}

// The material's uniforms, which the variant in use keeps.
void GlRenderer::State::setMaterial(const Material& m) {
    // useLit must have succeeded just before: `lit` is read without a check, and the glUniform
    // calls go to the current program.
    const LitUniforms& u = lit->u;
    const Vector3 c = linearColor(m.color);
    // Only the colour channels are converted to linear; alpha is a coverage value and passes
    // unchanged.
    glUniform4f(u.color, c.r, c.g, c.b, m.color.a);
    const Vector3 e = linearColor(m.emission);
    glUniform3f(u.emission, e.r, e.g, e.b);
    glUniform2f(u.textureScale, m.textureScale.x, m.textureScale.y);
    glUniform1f(u.alphaCutoff, m.alphaCutoff);
    glUniform1f(u.roughness, m.roughness);
    glUniform1f(u.metallic, m.metallic);
}

// The material's GL state, shared by every program: texture, culling and blending.
void GlRenderer::State::bindMaterial(const Material& m, RenderStats& stats) {
    // drawCamera leaves unit 1 active after binding the shadow map. Without this line the
    // material's texture would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    // Without a texture the previous one stays bound, which does not matter because the variant
    // chosen then lacks LitTexture.
    if (m.texture)
        glBindTexture(GL_TEXTURE_2D, textures->get(m.texture, true, stats.textureUploads, stats.textureRefreshes));
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Other blend modes leave the blend function alone; it has no effect while blending is off, as
    // in the opaque pass.
    if (m.blend == BlendMode::Transparent) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The shader's colour is added at full weight, unlike additive particles, which are weighted
    // by their alpha in drawParticles.
    if (m.blend == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
}

namespace {

// Whether a batch lit by `mask` is reached by the list's shadow-casting light.
bool shadowReaches(const DrawList& list, LightMask mask) {
    // With shadowLight 2 and mask 0b0110, 6 >> 2 = 1, so the bit is set and the shadow applies. A
    // shadowLight of -1 means no shadow, and the checks before the shift keep it from shifting by
    // a negative count.
    return list.shadowLight >= 0 && list.shadowLight < std::min(static_cast<int>(list.lights.size()), maxLights) &&
           (mask >> list.shadowLight & 1u);
}

// The lights of `mask` the list has: what a batch's variant shades with.
int lightsGiven(const DrawList& list, LightMask mask) {
    // With mask 0b1011 but just two lights in the list, bits 0 and 1 count and the answer is 2.
    // The result must equal the number setLights sends, because the variant is built for that
    // many.
    const int available = std::min(static_cast<int>(list.lights.size()), maxLights);
    int count = 0;
    for (int i = 0; i < available; ++i) count += mask >> i & 1u;
    return count;
}

} // namespace

// Only the lights a batch's surfaces are within reach of go to the shader: every fragment pays
// for every light it is given, and a light out of reach adds exactly nothing. The shadow's light
// goes first, where the shadowed variants look for it.
void GlRenderer::State::setLights(const DrawList& list, LightMask mask) {
    // Enough as a test because the light list does not change within a camera pass and useLit
    // clears the mask at the start of the next.
    if (lit->lights == mask) return;
    lit->lights = mask;
    Vector4 position[maxLights], color[maxLights], spot[maxLights];
    int count = 0;
    const int available = std::min(static_cast<int>(list.lights.size()), maxLights);
    auto add = [&](int i) {
        const LightView& l = list.lights[i];
        // The light's kind travels in position.w: 0 for directional, 1 for point and 2 for the
        // rest. A directional light puts its direction where the others have a position.
        const float kind = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        // Done for all kinds, so a light's direction must not be zero, even for a point light:
        // normalising it would give NaN.
        const Vector3 dir = glm::normalize(l.direction);
        position[count] = l.type == LightType::Directional ? Vector4(dir, 0) : Vector4(l.position, kind);
        color[count] = Vector4(l.color, l.range);
        spot[count] = Vector4(dir, l.spotCosOuter);
        ++count;
    };
    // With mask 0b1011, four lights and shadowLight 1, the lights go up in the order 1, 0, 3.
    if (shadowReaches(list, mask)) add(list.shadowLight);
    for (int i = 0; i < available; ++i)
        if ((mask >> i & 1u) && i != list.shadowLight) add(i);
    // With no lights there is nothing to send, and the variant in use was chosen for a count of 0.
    if (count) {
        glUniform4fv(lit->u.lightPosition, count, glm::value_ptr(position[0]));
        glUniform4fv(lit->u.lightColor, count, glm::value_ptr(color[0]));
        glUniform4fv(lit->u.lightSpot, count, glm::value_ptr(spot[0]));
    }
}

// Draws each batch as one instanced call. The mesh, submesh and material are read from a batch's
// first item, so its items must share them, and uploadInstances must have run with these same
// items. Without a list the caller's program and culling stay in force and materials are not
// looked at.
void GlRenderer::State::drawBatches(const std::vector<DrawItem>& items, const std::vector<Batch>& batches,
                                    const DrawList* list, RenderStats& stats) {
    for (const Batch& b : batches) {
        const DrawItem& first = items[b.first];
        if (list) {
            // A batch whose variant does not build is left out, and the rest of the list is still
            // drawn.
            if (!useLit(*first.material, shadowReaches(*list, b.lights), lightsGiven(*list, b.lights))) continue;
            if (lit->material != first.material) {
                lit->material = first.material;
                setMaterial(*first.material);
            }
            // Kept apart from lit->material because the two change at different times: if one
            // material is drawn with two lights and then with three, the second variant needs its
            // uniforms, but the texture, culling and blending are already right.
            if (boundMaterial != first.material) {
                boundMaterial = first.material;
                bindMaterial(*first.material, stats);
            }
            setLights(*list, b.lights);
        }
        const GpuMesh& mesh = meshes->get(*first.mesh, stats.meshUploads);
        const GpuMesh::Range& range = mesh.submeshes[first.submesh];
        if (range.count == 0) continue;
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
        // buffer has to be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // A matrix attribute takes four locations, here 4 to 7, one column each. The pointers are
        // moved to the batch's first matrix because GL 3.3 and GLES 3.0 have no draw call with a
        // base instance. For first = 3, column 2 starts at byte 3 * 64 + 2 * 16 = 224.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  reinterpret_cast<void*>(b.first * sizeof(Matrix4) + c * sizeof(Vector4)));
        glDrawElementsInstanced(GL_TRIANGLES, range.count, mesh.indexType, reinterpret_cast<void*>(range.offset),
                                static_cast<GLsizei>(b.count));
    }
    // The element buffer binding belongs to the bound vertex array, so leaving a mesh's array
    // bound would let later code change that mesh's indices.
    glBindVertexArray(0);
}

// Every particle quad of a camera goes up in one upload; the index buffer only ever grows.
void GlRenderer::State::uploadParticles(const DrawList& list) {
    const std::size_t quads = list.particleVertices.size() / 4;
    if (quads == 0) return;
    // The index upload below goes to the element buffer recorded in this vertex array, so the
    // array must be bound first.
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    // Giving the buffer new storage on each upload lets the driver keep the old data for draws
    // still under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.particleVertices.size() * sizeof(ParticleVertex)),
                 list.particleVertices.data(), GL_STREAM_DRAW);
    // The index pattern does not depend on the particles, so it is rebuilt only when there are
    // more quads than before.
    if (quads > particleQuadCapacity) {
        particleQuadCapacity = std::max(quads, particleQuadCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(particleQuadCapacity * 6);
        for (std::size_t q = 0; q < particleQuadCapacity; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            // Two triangles per quad sharing the corners b and b + 2: quad 2 gives 8, 9, 10 and 8,
            // 10, 11.
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

// Draws one system's range of the quads that uploadParticles sent, so that upload must come first.
// It changes the program, texture, blending and culling without telling `lit` or `boundMaterial`;
// drawCamera's flush clears both before surfaces are drawn again.
void GlRenderer::State::drawParticles(const CameraView& camera, const ParticleDraw& draw, RenderStats& stats) {
    glUseProgram(particle);
    glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    glUniform4f(particleTint, draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures->get(draw.texture, false, stats.textureUploads, stats.textureRefreshes));
    if (draw.additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE); // a quad turned by its rotation may face either way
    glBindVertexArray(particleVao);
    // Six indices of four bytes per quad: firstQuad 5 starts at byte 5 * 6 * 4 = 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(draw.firstQuad * 6 * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

// Starts video, then makes the window, the context, the programs, the buffers and the
// framebuffers, in that order because each step needs those before it. On failure it returns null
// with the reason in `why`, and State's destructor frees what was made. Judge success by the
// pointer: `why` can hold text from a failed first attempt even when the second one worked.
std::unique_ptr<GlRenderer> GlRenderer::create(const WindowSetup& setup, std::string& why) {
    auto s = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no window: SDL video does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= setup.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (setup.fullscreen && !setup.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(setup.width, 1), h = std::max(setup.height, 1);
    // Full screen opens at the screen's own size: without a window manager to grow it, a
    // smaller window would draw the whole screen's picture into its own corner of it.
    SDL_DisplayMode desktop;
    if (setup.fullscreen && !setup.hidden && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        w = desktop.w, h = desktop.h;
    // Desktop GL 3.3 core first, then GLES 3.0 (phones, and drivers with only that).
    const bool esFirst = setup.preferGles || glEsFirst;
    // SDL picks the window's pixel format from these attributes when the window is created, so
    // they are set first and each attempt makes a new window.
    for (bool es : {esFirst, !esFirst}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // A shown window is drawn into directly and needs its own depth; a hidden one draws into
        // a framebuffer of ours, as a window that is not on screen may keep no pixels.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, setup.hidden ? 0 : 24);
        s->window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!s->window) {
            why = std::string("no window: ") + SDL_GetError();
            continue;
        }
        s->context = SDL_GL_CreateContext(s->window);
        if (s->context) {
            s->es = es;
            break;
        }
        why = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(s->window);
        s->window = nullptr;
    }
    if (!s->context) {
        // State has neither window nor context here, so its destructor will not do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // What the driver delivered counts for more than what was asked for: this flag is passed to
    // buildProgram for each shader.
    s->es = s->es || !glContextIsDesktop();
    // The version is major * 10 + minor, so 30 is 3.0. From here on a plain return is enough to
    // clean up, since State holds the window and context.
    if (glContextVersion() < 30) {
        why = "the GL context is older than 3.0";
        return nullptr;
    }
    if (glSwapIntervalWanted) SDL_GL_SetSwapInterval(setup.vsync ? 1 : 0);
    s->hidden = setup.hidden;
    s->pumpEvents = setup.pumpEvents;
    // The size a hidden target keeps for good; targetSize asks SDL instead when the window is
    // shown.
    s->width = w, s->height = h;
    if (!s->buildPrograms(why)) return nullptr;

    // For the sky, which is drawn without vertex attributes: a core profile still refuses to draw
    // with no vertex array bound.
    glGenVertexArrays(1, &s->emptyVao);
    glGenBuffers(1, &s->instanceBuffer);
    // The cache is handed the instance buffer's name, so the buffer must have been generated by
    // now.
    s->meshes = std::make_unique<GpuMeshCache>(s->instanceBuffer);
    glGenVertexArrays(1, &s->overlayVao);
    glGenBuffers(1, &s->overlayVertices);
    glGenBuffers(1, &s->overlayIndices);
    // The vertex array remembers the attribute layout, the buffers behind it and the element
    // buffer, but not the GL_ARRAY_BUFFER binding itself. That is why drawOverlay binds the vertex
    // buffer again before filling it.
    glBindVertexArray(s->overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->overlayVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->overlayIndices);
    // Unbound before anything else binds an element buffer, which would otherwise replace the one
    // recorded above.
    glBindVertexArray(0);

    glGenVertexArrays(1, &s->particleVao);
    glGenBuffers(1, &s->particleVertices);
    glGenBuffers(1, &s->particleIndices);
    // The same arrangement as for the overlay, except that positions have three components.
    glBindVertexArray(s->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->particleVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->particleIndices);
    glBindVertexArray(0);

    glGenFramebuffers(1, &s->shadowBuffer);
    glGenTextures(1, &s->shadowMap);
    glBindTexture(GL_TEXTURE_2D, s->shadowMap);
    // 16 bits is a step of about a millimetre over the light's 80 m box, far inside the shadow
    // test's bias; it halves the largest surface a frame draws into (software rasterisers pay
    // for every byte of it, twice: the clear and the depth test).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups beyond the map's edge read the edge texel instead of wrapping round to the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // In this mode a lookup returns the result of a comparison, not a depth: 1 where the reference
    // is no farther than the stored depth, 0 where something nearer to the light was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, s->shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s->shadowMap, 0);
    // This framebuffer has no colour attachment. Unless both draw and read buffers are set to
    // none, desktop GL 3.3 reports it as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the shadow map framebuffer is incomplete";
        return nullptr;
    }
    // Drawing straight into the window needs its depth buffer. If the driver gave none, the frame
    // gets buffers of its own and endFrame copies it to the window.
    s->frame.window = !setup.hidden && windowHasDepth();
    // When the frame has its own buffers, ensure leaves them bound, so they are what the check
    // below examines.
    s->frame.ensure(w, h, GL_NEAREST);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the frame's framebuffer is incomplete";
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Log::info(std::string("render: ") + (s->es ? "OpenGL ES " : "OpenGL ") + std::to_string(glContextVersion() / 10) +
              "." + std::to_string(glContextVersion() % 10) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(w) + "x" +
              std::to_string(h) + (setup.hidden ? " offscreen" : "") +
              (s->frame.window ? ", drawn in the window's framebuffer" : "") +
              " (SDL video: " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ")");
    // SDL returns null when no driver is current, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!setup.hidden && driver == "offscreen")
        Log::warning("render: no display to show the window on (SDL video: offscreen); frames are drawn unseen");
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(s)));
}

// The methods use s_ without checking it, so the state must not be null.
GlRenderer::GlRenderer(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the complete State type.
GlRenderer::~GlRenderer() = default;

const char* GlRenderer::name() const { return s_->es ? "gles" : "gl"; }

std::vector<Vector2> GlRenderer::displaySizes() const {
    // An offscreen window (screenshots) is not the player's to size.
    if (s_->hidden) return {};
    SDL_DisplayMode desktop;
    // SDL gives a negative index on failure; the first display is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(s_->window), 0);
    if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return {};
    return commonWindowSizes({static_cast<float>(desktop.w), static_cast<float>(desktop.h)});
}

// Nothing of the frame is resized here: beginFrame asks for the drawable size each time and
// remakes its targets if it changed. `size` is ignored for full screen, and a hidden window is
// left as it is.
void GlRenderer::setWindowMode(Vector2 size, bool fullscreen) {
    if (s_->hidden) return;
    SDL_DisplayMode desktop;
    const int display = std::max(SDL_GetWindowDisplayIndex(s_->window), 0);
    if (fullscreen && SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
        // As at opening: the window takes the screen's size itself, whoever else would.
        SDL_SetWindowPosition(s_->window, 0, 0);
        SDL_SetWindowSize(s_->window, desktop.w, desktop.h);
    }
    if (SDL_SetWindowFullscreen(s_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("render: cannot change to ") + (fullscreen ? "full screen" : "a window") + ": " +
                     SDL_GetError());
    // The size and position below are for a window, so they are set after full screen has been
    // left.
    if (fullscreen) return;
    SDL_SetWindowSize(s_->window, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_SetWindowPosition(s_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// In pixels, which on a high-density display can be more than the window's own units. A size of 0
// becomes 1, so callers can divide by it.
Vector2 GlRenderer::targetSize() const {
    int w = s_->width, h = s_->height;
    if (!s_->hidden) SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void GlRenderer::beginFrame(RenderStats&, Vector2 sceneSize) {
    State& s = *s_;
    if (s.pumpEvents) {
        // No SdlInput reads the queue in this run: keep the window responsive and the queue short.
        SDL_PumpEvents();
        // The events are thrown away, so this must not run where something else reads the queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    const Vector2 size = targetSize();
    s.frame.ensure(static_cast<int>(size.x), static_cast<int>(size.y), GL_NEAREST);
    // The scene is never larger than the frame. In a 1280x720 frame, a request for 640x360 goes to
    // the scaled target, and one for 1280x720 or more draws straight into the frame.
    const int w = std::clamp(static_cast<int>(sceneSize.x), 1, s.frame.width);
    const int h = std::clamp(static_cast<int>(sceneSize.y), 1, s.frame.height);
    if (w == s.frame.width && h == s.frame.height) {
        s.scene = &s.frame;
    } else {
        s.scaled.ensure(w, h, GL_LINEAR);
        s.scene = &s.scaled;
    }
    s.sceneOpen = true;
    glBindFramebuffer(GL_FRAMEBUFFER, s.scene->buffer);
    glViewport(0, 0, s.scene->width, s.scene->height);
    // glClear obeys the scissor test and the depth mask, so both are put back to full before
    // clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Runs on frames 120, 240 and so on, so the cost of a sweep is spread thin.
    if (++s.frame_ % 120 == 0) {
        s.meshes->sweep();
        s.textures->sweep();
    }
}

// Draws one camera in a fixed order: shadow map, clear, sky, opaque surfaces, then transparent
// surfaces and particles. It expects beginFrame to have chosen and bound the scene target, and may
// be called several times a frame.
void GlRenderer::drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) {
    State& s = *s_;
    countCamera(camera, list, stats);
    glFrontFace(GL_CW); // front faces wind clockwise as seen, in our +z-forward world
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    const bool shadows = list.shadowLight >= 0;
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowBuffer);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(s.depth);
        glUniformMatrix4fv(s.depthViewProjection, 1, GL_FALSE, glm::value_ptr(list.shadowViewProjection));
        glDisable(GL_CULL_FACE); // thin walls and open props cast from both sides
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the light, so that a surface does not shadow
        // itself through rounding.
        glPolygonOffset(1.5f, 3.0f);
        s.uploadInstances(list.shadowCasters);
        s.drawBatches(list.shadowCasters, list.shadowBatches, nullptr, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The shadow pass changed the framebuffer and viewport, so both go back to the cameras'
        // target before its clear.
        glBindFramebuffer(GL_FRAMEBUFFER, s.scene->buffer);
        glViewport(0, 0, s.scene->width, s.scene->height);
    }

    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // Three vertices with no buffers behind them cover the view. Depth writes are off, so the
        // sky cannot hide anything drawn after it. The matrix is inverted here, so the camera's
        // viewProjection must be invertible.
        glUseProgram(s.sky);
        const Matrix4 inverse = glm::inverse(camera.viewProjection);
        glUniformMatrix4fv(s.skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3f(s.skyColor, RenderSettings::skyColor.r, RenderSettings::skyColor.g, RenderSettings::skyColor.b);
        glUniform3f(s.skyHorizon, RenderSettings::horizonColor.r, RenderSettings::horizonColor.g,
                    RenderSettings::horizonColor.b);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    // The lit variants pick these up when a batch first uses them this pass.
    s.view.viewProjection = camera.viewProjection;
    s.view.shadowViewProjection = list.shadowViewProjection;
    s.view.cameraPosition = camera.position;
    s.view.ambient = linearColor(RenderSettings::ambientLight);
    s.view.fog = {static_cast<float>(fogModeNow()), RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                  RenderSettings::fogEndDistance};
    s.view.fogColor = linearColor(RenderSettings::fogColor);
    // Makes the values held by every lit variant out of date at once, without touching their
    // programs until they are used.
    ++s.cameraPass;
    // The shadow and sky passes changed the program and culling, so nothing remembered from before
    // can be trusted.
    s.lit = nullptr;
    s.boundMaterial = nullptr;
    // Bound for the whole pass: materials use unit 0 and leave this one alone.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);

    s.uploadInstances(list.opaque);
    s.drawBatches(list.opaque, list.opaqueBatches, &list, stats);

    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        // Depth is still tested, so solid surfaces hide what is behind them, but it is not
        // written, so one transparent surface does not cut away another.
        glDepthMask(GL_FALSE);
        // All items go up, particle entries included, so an item's index in the list is also the
        // index of its matrix.
        s.uploadInstances(list.transparent);
        s.uploadParticles(list);
        // Surfaces and particle systems interleave, farthest first; runs of surfaces go together.
        std::vector<Batch> single;
        // Draws the surfaces gathered so far. For the items surface, surface, particles, surface
        // it draws the first two, then the particles come, and the call after the loop draws the
        // last.
        auto flush = [&] {
            if (single.empty()) return;
            s.lit = nullptr, s.boundMaterial = nullptr; // the particles changed program, texture and blending
            s.drawBatches(list.transparent, single, &list, stats);
            single.clear();
        };
        for (std::size_t i = 0; i < list.transparent.size(); ++i) {
            const DrawItem& item = list.transparent[i];
            if (item.particles < 0) {
                // Each surface is a batch of its own, since merging equal materials could break
                // the far-to-near order.
                single.push_back({i, 1, item.lights});
                continue;
            }
            flush();
            s.drawParticles(camera, list.particleDraws[item.particles], stats);
        }
        flush();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Draws the UI over the finished scene. A batch is a run of neighbouring quads, and its clip and
// texture are taken from the first, so all its quads must share them.
void GlRenderer::drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayBatch>& batches,
                             RenderStats& stats) {
    State& s = *s_;
    // Comes before the test for no quads, and has to precede drawing, or the stretched scene would
    // cover the UI.
    s.finishScene();
    stats.overlayQuads += static_cast<int>(quads.size());
    if (quads.empty()) return;
    s.overlayData.clear();
    std::vector<std::uint32_t> indices;
    for (std::size_t q = 0; q < quads.size(); ++q) {
        for (int c = 0; c < 4; ++c) s.overlayData.push_back({quads[q].corners[c], quads[q].uvs[c], quads[q].color});
        const auto b = static_cast<std::uint32_t>(q * 4);
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.overlayData.size() * sizeof(OverlayVertex)),
                 s.overlayData.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glUseProgram(s.overlay);
    glUniform2f(s.overlayScreen, static_cast<float>(s.frame.width), static_cast<float>(s.frame.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own rule so that the frame stays opaque: a half-transparent quad over alpha 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour rule would give 0.5 * 0.5 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch& b : batches) {
        const OverlayQuad& first = quads[b.first];
        // A clip without width or height means no clipping. In a frame 720 high, a clip at y 100
        // and 50 high gets the scissor bottom 720 - 100 - 50 = 570.
        if (first.clip.z > 0 && first.clip.w > 0) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rects are y down from the top; GL's scissor counts from the bottom.
            glScissor(static_cast<GLint>(first.clip.x),
                      static_cast<GLint>(static_cast<float>(s.frame.height) - first.clip.y - first.clip.w),
                      static_cast<GLsizei>(first.clip.z), static_cast<GLsizei>(first.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (first.texture) {
            glBindTexture(GL_TEXTURE_2D, s.textures->get(first.texture, false, stats.textureUploads, stats.textureRefreshes));
            glUniform1f(s.overlayHasTexture, 1);
        } else {
            // The texture bound earlier stays in place; the flag tells the shader that this batch
            // has none.
            glUniform1f(s.overlayHasTexture, 0);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    // A scissor left on would also cut the blit in endFrame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

// Finishes the scene itself, for frames in which no overlay was drawn.
void GlRenderer::endFrame() {
    State& s = *s_;
    s.finishScene();
    if (s.hidden) {
        // There is no swap for a hidden window, so this waits until the drawing is complete.
        glFinish();
        return;
    }
    // The frame has its own buffers here, so its colour is copied to the window at the same size,
    // pixel for pixel.
    if (!s.frame.window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.buffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.frame.width, s.frame.height, 0, 0, s.frame.width, s.frame.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(s.window);
}

// Returns the frame as RGBA bytes, top row first. When the frame is the window's framebuffer, call
// it before endFrame, because the back buffer's contents are undefined after a swap. The result is
// false if any GL error is pending, including one raised by earlier calls.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    s.finishScene();
    width = s.frame.width, height = s.frame.height;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.buffer);
    if (s.frame.window) glReadBuffer(GL_BACK); // the frame not yet shown
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With 5 rows it exchanges 0 with 4 and 1 with 3, and the
    // middle row stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + y * row;
        std::uint8_t* b = rgba.data() + (height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    // Blending in the transparent pass can lower the stored alpha: 0.5 over 1 leaves 0.75, which
    // would make the saved picture partly see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the frame is opaque
    return glGetError() == GL_NO_ERROR;
}

} // namespace sh
