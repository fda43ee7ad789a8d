#pragma once
// What the game shows: cameras that look at the scene, meshes with their materials, lights,
// and the scene-wide ambient light and fog. Every camera that is live draws each frame, in
// order of `depth`; one with a higher depth, clear flag Depth and a one-layer culling mask
// draws over the main view with its own field of view (the weapon camera).
#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sh {

class RenderSystem;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
std::span<const EnumEntry> enumEntries(CameraClearFlags*);

class Camera final : public Behaviour {
public:
    float fieldOfView = 60; // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;      // cameras draw from low to high
    int cullingMask = -1; // bit n set: objects on layer n are drawn

    // Width over height of what the camera draws into: the window, or 16:9 without one,
    // unless setAspect fixed it.
    float aspect() const;
    // Draws at this width over height whatever the window's shape (the picture stretches to
    // fill it); resetAspect follows the window again. A ratio that is not above 0 is refused.
    void setAspect(float widthOverHeight);
    void resetAspect() { aspectOverride_ = 0; }
    Matrix4 projectionMatrix() const;    // OpenGL clip space, for aspect()
    Matrix4 worldToCameraMatrix() const; // looks down the object's +z, y up
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1) != 0; }

    // The live camera tagged "MainCamera", else the first live camera; null with none.
    static Camera* main();
    // Every live camera, in the order they went live.
    static std::vector<Camera*> allCameras();

    static void reflect(Reflection<Camera>& r);
    void onEnable() override;
    void onDisable() override;

private:
    float aspectOverride_ = 0; // 0: follow the target
};

// The mesh its object's MeshRenderer draws: from a scene recipe, or set from code.
class MeshFilter final : public Component {
public:
    Asset<Mesh> mesh;

    Mesh* sharedMesh() const { return mesh.get(); }
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh.recipe.clear();
        mesh.value = std::move(m);
    }

    static void reflect(Reflection<MeshFilter>& r);
};

// Draws its object's MeshFilter mesh, one material per submesh (the last material repeats
// when there are fewer materials than submeshes; with none, a plain white surface).
class MeshRenderer : public Behaviour {
public:
    std::vector<Asset<Material>> materials;
    bool castShadows = true;
    bool shadowOnly = false; // never drawn lit, so only its shadow shows: a model's shadow stand-in

    static void reflect(Reflection<MeshRenderer>& r);
    void onEnable() override;
    void onDisable() override;

    // The mesh drawn: the MeshFilter's, or a skinned renderer's own.
    virtual Mesh* drawnMesh() const;

private:
    friend class RenderSystem;
    int slot_ = -1;
};

// A renderer holding its own mesh. Without bones and animation it draws as a MeshRenderer.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    using ReflectBase = MeshRenderer;
    Asset<Mesh> mesh;

    Mesh* drawnMesh() const override { return mesh.get(); }
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh.recipe.clear();
        mesh.value = std::move(m);
    }

    static void reflect(Reflection<SkinnedMeshRenderer>& r);
};

enum class LightType { Directional, Point, Spot };
std::span<const EnumEntry> enumEntries(LightType*);

// A light: directional lights shine down the object's +z; points and spots sit at its
// position and reach `range`; a spot's cone is `spotAngle` degrees across. Only one
// directional light casts shadows, the brightest one with `shadows` on.
class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool shadows = false;
    // The cameras whose culling mask shares a layer with this mask see by this light; a light
    // for the gun in hand lights the weapon camera's view and not the room's.
    int cullingMask = -1;

    static void reflect(Reflection<Light>& r);
    void onEnable() override;
    void onDisable() override;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };
std::span<const EnumEntry> enumEntries(FogMode*);

// Scene-wide lighting and fog, kept across scene loads.
struct RenderSettings {
    static Color ambientLight; // added to every lit surface
    static Color skyColor;     // Skybox clear: the colour overhead
    static Color horizonColor; // Skybox clear: the colour at the horizon and below
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;       // Exponential modes
    static float fogStartDistance; // Linear
    static float fogEndDistance;   // Linear
    static bool shadows;           // off: no shadow map at all (slow software GL)
    static void reset();           // back to the defaults above
};

// The player's render scale: the 3D view is drawn at this share of the window's width and
// height and stretched to fill it, while the UI is drawn at the window's own size. Kept in the
// settings under "RenderScale"; a slow machine trades sharpness for frames.
struct RenderScale {
    static constexpr const char* settingsKey = "RenderScale";
    static constexpr float lowest = 0.5f;
    static constexpr float highest = 1.0f;
    static constexpr float standard = 1.0f;
    static float get();           // what the next frame is drawn at
    static void set(float scale); // kept within lowest..highest, stored, drawn from the next frame
    static void load();           // the stored value (the renderer reads it when it starts)
};

// The player's graphics switches, ints in the settings (0 off, anything else on, on when
// absent), read again by the renderer and the particle systems whenever the settings change:
// "Shadows" off draws no shadow map at all; "Particles" off lets no particle system emit.
struct GraphicsSwitches {
    static constexpr const char* shadowsKey = "Shadows";
    static constexpr const char* particlesKey = "Particles";
    static bool shadows();
    static bool particles();
};

// The desktop window as the player sets it: "Fullscreen" (int, 1 fills the screen) and
// "Resolution" ("1280x720", the window's size when not full screen), applied at start and
// whenever they change. A run with no window to size (headless, tests) has none to offer.
struct GameWindow {
    static constexpr const char* fullscreenKey = "Fullscreen";
    static constexpr const char* resolutionKey = "Resolution";
    static bool available();
    // Common window sizes the display can show, smallest first, as "1280x720".
    static std::vector<std::string> sizes();
    // The window's size as it is now, "1280x720"; empty without a window.
    static std::string size();
};

} // namespace sh
