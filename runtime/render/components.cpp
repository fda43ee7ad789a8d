// The render components: their scene fields, and going live with the render system.
#include "platform/media/render.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "runtime/render/render_settings_defaults.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace sh {
namespace {

// Null when there is no world to join. Enabling goes through here, while disabling uses
// existingRenderSystem(), so a component switched off when no render system is left has nothing to
// do.
RenderSystem* renderSystem(const char* what) {
    World* w = requireWorld(what);
    return w ? &w->module<RenderSystem>() : nullptr;
}

// The numbers are the enum's own values, so a change to the enum has to be made in these tables
// too.
constexpr EnumEntry clearFlagNames[] = {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}};
constexpr EnumEntry lightTypeNames[] = {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
constexpr EnumEntry fogModeNames[] = {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}};

} // namespace

// The pointer is never read; its type alone picks the overload for each enum.
std::span<const EnumEntry> enumEntries(CameraClearFlags*) { return clearFlagNames; }
std::span<const EnumEntry> enumEntries(LightType*) { return lightTypeNames; }
std::span<const EnumEntry> enumEntries(FogMode*) { return fogModeNames; }

// The aspect override is not among the fields; setAspect sets it from code.
void Camera::reflect(Reflection<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask);
}
SH_REFLECT(Camera);

// An override wins, then the render target's shape, then 16:9 when there is no target yet. Both
// sides must be above zero, which also rules out dividing by zero: 1920 by 1080 gives about 1.78.
float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    if (RenderSystem* r = existingRenderSystem()) {
        Vector2 size = r->targetSize();
        if (size.x > 0 && size.y > 0) return size.x / size.y;
    }
    return 16.0f / 9.0f;
}

void Camera::setAspect(float widthOverHeight) {
    // The negated test catches NaN along with zero and negative values; infinity needs the second
    // one. A refused value leaves the earlier override in place.
    if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight)) {
        Log::error("Camera \"" + name() + "\": aspect " + std::to_string(widthOverHeight) +
                   " is not a width over height");
        return;
    }
    aspectOverride_ = widthOverHeight;
}

Matrix4 Camera::projectionMatrix() const {
    // The projection divides by far minus near and by the tangent of half the angle, so neither
    // may degenerate. With near and far both 0.1, far moves to 0.1001, and the field of view stays
    // between 1 and 179 degrees.
    const float n = std::max(nearClipPlane, 1e-4f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n,
                            std::max(farClipPlane, n * 1.001f));
}

// Our world has +z forward; GL's camera space looks down -z, so z flips on the way in.
Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so scale on the object or its parents does not
    // stretch the view. A point 5 ahead of the camera comes out of the inverse at z = 5 and is
    // flipped to -5.
    Matrix4 unscaled = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(unscaled);
}

// The first camera tagged MainCamera, or else the first in the render system's list. Cameras join
// that list when enabled and leave it when disabled, so the result can be null and can change.
Camera* Camera::main() {
    RenderSystem* r = existingRenderSystem();
    if (!r || r->cameras().empty()) return nullptr;
    for (Camera* c : r->cameras())
        if (c->compareTag("MainCamera")) return c;
    return r->cameras().front();
}

// Returned by value, so cameras may be enabled or disabled while a caller walks the list.
std::vector<Camera*> Camera::allCameras() {
    RenderSystem* r = existingRenderSystem();
    return r ? r->cameras() : std::vector<Camera*>{};
}

void Camera::onEnable() {
    if (RenderSystem* r = renderSystem("Camera")) r->add(*this);
}
void Camera::onDisable() {
    if (RenderSystem* r = existingRenderSystem()) r->remove(*this);
}

void MeshFilter::reflect(Reflection<MeshFilter>& r) { r.field("mesh", &MeshFilter::mesh); }
SH_REFLECT(MeshFilter);

void MeshRenderer::reflect(Reflection<MeshRenderer>& r) {
    r.field("materials", &MeshRenderer::materials).field("castShadows", &MeshRenderer::castShadows)
        .field("shadowOnly", &MeshRenderer::shadowOnly);
}
SH_REFLECT(MeshRenderer);

// Looked up on each call, so it follows a filter that is added or swapped later; null without one.
Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* f = getComponent<MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

void MeshRenderer::onEnable() {
    if (RenderSystem* r = renderSystem("MeshRenderer")) r->add(*this);
}
void MeshRenderer::onDisable() {
    if (RenderSystem* r = existingRenderSystem()) r->remove(*this);
}

void SkinnedMeshRenderer::reflect(Reflection<SkinnedMeshRenderer>& r) { r.field("mesh", &SkinnedMeshRenderer::mesh); }
SH_REFLECT(SkinnedMeshRenderer);

void Light::reflect(Reflection<Light>& r) {
    r.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("cullingMask", &Light::cullingMask);
}
SH_REFLECT(Light);

void Light::onEnable() {
    if (RenderSystem* r = renderSystem("Light")) r->add(*this);
}
void Light::onDisable() {
    if (RenderSystem* r = existingRenderSystem()) r->remove(*this);
}

// These definitions carry no values; reset() supplies them from render_defaults.
Color RenderSettings::ambientLight;
Color RenderSettings::skyColor;
Color RenderSettings::horizonColor;
bool RenderSettings::fog;
Color RenderSettings::fogColor;
FogMode RenderSettings::fogMode;
float RenderSettings::fogDensity;
float RenderSettings::fogStartDistance;
float RenderSettings::fogEndDistance;
bool RenderSettings::shadows;

// A new setting must be added here as well, or it would keep its last value through a reset.
void RenderSettings::reset() {
    ambientLight = render_defaults::ambientLight;
    skyColor = render_defaults::skyColor;
    horizonColor = render_defaults::horizonColor;
    fog = render_defaults::fog;
    fogColor = render_defaults::fogColor;
    fogMode = render_defaults::fogMode;
    fogDensity = render_defaults::fogDensity;
    fogStartDistance = render_defaults::fogStartDistance;
    fogEndDistance = render_defaults::fogEndDistance;
    shadows = render_defaults::shadows;
}

namespace {
// Fills the settings during static initialisation. It has to stay below their definitions:
// initialisers in one source file run from top to bottom, and a Color constructed afterwards could
// overwrite its default.
[[maybe_unused]] const bool settingsReady = [] {
    RenderSettings::reset();
    return true;
}();
} // namespace

} // namespace sh
