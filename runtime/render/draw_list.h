#pragma once
// What one camera draws in one frame, worked out without any graphics API: the camera's
// matrices, the visible opaque surfaces grouped by material and mesh into instanced batches
// drawn nearest first, the see-through ones back to front, the shadow casters and the lights,
// with the lights that reach each surface.
// Both renderers draw from it, so the headless one counts exactly what the GPU one draws.
#include "platform/media/render.h"
#include "runtime/render/overlay.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace sh {

inline constexpr int maxLights = 8; // one directional plus points and spots
// Bit i stands for DrawList::lights[i].
using LightMask = std::uint8_t;
static_assert(sizeof(LightMask) * 8 >= maxLights);

struct CameraView {
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector3 position{0};
    Vector3 forward{0, 0, 1};
    float nearClip = 0.3f;
    float farClip = 1000;
    float fieldOfView = 60;
    float aspect = 16.0f / 9.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background{0, 0, 0, 1};
    int cullingMask = -1;
    float depth = 0;
};

CameraView makeCameraView(const Camera& camera, float aspect);
// Cameras sorted by depth; equal depths keep the order given.
std::vector<Camera*> cameraDrawOrder(std::vector<Camera*> cameras);

// A mesh in the scene as the renderer needs it: gathered once a frame for every camera.
struct Renderable {
    const std::shared_ptr<Mesh>* mesh = nullptr; // owned by the component; valid for the frame
    const std::vector<Asset<Material>>* materials = nullptr;
    Matrix4 model{1};
    Vector3 center{0}; // world-space bounding sphere
    float radius = 0;
    // Half the size of the world-space box around the surfaces, centred on `center`; lamps are
    // tried on it, since a long wall's sphere reaches far past it. Unbounded when not known.
    Vector3 extent{std::numeric_limits<float>::infinity()};
    int layer = 0;
    bool castShadows = true;
    bool shadowOnly = false; // drawn into the shadow map only (a static batch's caster mesh)
    // What the mesh holds, when the gatherer knows it (a mesh does not change once drawn):
    // its submesh count and, bit by bit, which of them have triangles. -1: look at the mesh.
    int submeshCount = -1;
    std::uint32_t filledSubmeshes = 0;
};

// The submesh count and the bits of the filled ones, for Renderable; -1 past 32 submeshes.
void submeshFacts(const Mesh& mesh, int& count, std::uint32_t& filled);

struct LightView {
    LightType type = LightType::Point;
    Vector3 position{0};
    Vector3 direction{0, 0, 1};
    Vector3 color{1}; // linear, times intensity
    float range = 10;
    float spotCosOuter = 0;
    float spotCosInner = 0;
    bool shadows = false;
    int cullingMask = -1; // the cameras it lights: those whose mask shares a layer with it
};

struct DrawItem {
    const std::shared_ptr<Mesh>* mesh = nullptr; // null for a particle system's quads
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4 model{1};
    float depth = 0;    // along the camera's forward axis
    int particles = -1; // index into DrawList::particleDraws, for particle quads
    // The lights whose reach touches the surface's bounds; the others add nothing to it, so
    // its fragments skip them.
    LightMask lights = 0;
};

// Particle quads are built per camera, facing it, in world space; four vertices each,
// corners in order around the quad.
struct ParticleVertex {
    Vector3 position{0};
    Vector2 uv{0};
    Color color;
};

// One particle system's quads in one camera: one draw.
struct ParticleDraw {
    std::size_t firstQuad = 0; // into DrawList::particleVertices, four vertices a quad
    std::size_t quadCount = 0;
    std::shared_ptr<const Texture> texture; // the material's, the system's, or the soft dot
    Color tint;                             // the material's colour, else white
    bool additive = false;                  // light added; else blended over by alpha
};

// Consecutive items with the same mesh, submesh and material: one instanced draw, lit by
// every light that reaches any of them.
struct Batch {
    std::size_t first = 0;
    std::size_t count = 0;
    LightMask lights = 0;
};

// What orders a draw: its state, then its depth; `item` is where the draw sits in its list.
// Sorting these and moving every draw once costs less than sorting the draws themselves.
struct DrawKey {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    int submesh = 0;
    float depth = 0;
    std::uint32_t item = 0;
};

// A key's place while the keys are sorted: the number it is ranked by and where it stood.
struct SortEntry {
    std::uint64_t number = 0;
    std::uint32_t index = 0;
};

struct DrawList {
    // Opaque and cutout, one run per material, mesh and submesh, nearest first within a run and
    // runs in the order of their nearest item: what is drawn first hides what lies behind it
    // before its fragments are shaded.
    std::vector<DrawItem> opaque;
    std::vector<Batch> opaqueBatches;
    std::vector<DrawItem> transparent; // transparent and additive, particles too, farthest first
    std::vector<ParticleDraw> particleDraws;
    std::vector<ParticleVertex> particleVertices;
    std::vector<DrawItem> shadowCasters;
    std::vector<Batch> shadowBatches;
    std::vector<LightView> lights; // the directional light first when there is one
    int shadowLight = -1;          // index into lights, or -1
    Matrix4 shadowViewProjection{1};
    // Reordering room, kept so a frame's sort allocates nothing.
    std::vector<DrawItem> scratch;
    std::vector<DrawKey> keys, spareKeys;
    std::vector<SortEntry> sortEntries, spareEntries;
    std::vector<std::uint32_t> runSlots, runLinks, runTails; // the opaque runs as they are found

    void clear();
};

struct DrawListOptions {
    bool shadows = true;       // RenderSettings::shadows, and the backend able to draw them
    float shadowDistance = 40; // casters and the shadow map cover this far from the camera
};

// Half the size of the world-space box a local box of half size `half` fills under `model`.
Vector3 worldExtent(const Matrix4& model, const Vector3& half);

// Whether a world-space sphere reaches into the camera's view volume.
bool sphereInView(const CameraView& camera, const Vector3& center, float radius);

// The white surface drawn where a renderer has no material.
const Material& defaultMaterial();

void buildDrawList(const std::vector<Renderable>& scene, const std::vector<LightView>& lights, const CameraView& camera,
                   const DrawListOptions& options, DrawList& out);
// The same over a scene in two parts, drawn as if the second followed the first (the static
// batches' meshes, kept between frames, then the renderers gathered this frame).
void buildDrawList(std::span<const Renderable> first, std::span<const Renderable> then,
                   const std::vector<LightView>& lights, const CameraView& camera, const DrawListOptions& options,
                   DrawList& out);
// The lights one camera uses: the brightest directional light (a shadow-casting one wins),
// then the points and spots that reach into the view, nearest first, up to maxLights.
std::vector<LightView> selectLights(const std::vector<LightView>& lights, const CameraView& camera);
// The same into `out`, which keeps its room from frame to frame.
void selectLights(const std::vector<LightView>& lights, const CameraView& camera, std::vector<LightView>& out);

// Consecutive overlay quads with the same texture and clip rect: one draw.
struct OverlayBatch {
    std::size_t first = 0;
    std::size_t count = 0;
};
std::vector<OverlayBatch> batchOverlay(const std::vector<OverlayQuad>& quads);
// Whether a quad puts anything on a screen of `screen` pixels: a fully transparent one (a
// faded-out panel, a hidden flash) or one wholly off screen or outside its clip rect does not,
// and drawing it would only blend every pixel it covers with nothing.
bool overlayQuadShows(const OverlayQuad& quad, Vector2 screen);

// sRGB colour values (what materials, lights and the UI are authored in) to linear light.
float srgbToLinear(float c);
Vector3 linearColor(const Color& c);

} // namespace sh
