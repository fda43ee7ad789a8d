// Draw lists without a GPU: what is drawn, in which order, in how many draws, with which lights.
#include "runtime/render/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace sh {
namespace {

// A camera at the origin looking down +z, as makeCameraView builds it.
CameraView forwardCamera(float farClip = 100) {
    CameraView v;
    v.farClip = farClip;
    // glm::perspective looks down -z, so the view flips z: a point at world z = 10 gets view z =
    // -10 and lands in front of the eye. Without the flip, the tests' objects at positive z would
    // count as behind the camera.
    v.view = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    // The 60 degrees are the vertical angle. At depth 10 the view is 10 * tan(30) = 5.77 high on
    // each side of the axis and 5.77 * 16 / 9 = 10.26 wide, which the culling cases below are
    // placed around.
    v.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

// The submeshes are all the same {0, 1, 2}, so only their index tells them apart. Each call makes
// a new Mesh, and two calls therefore give two different states to batch by, even though the
// shapes are equal.
std::shared_ptr<Mesh> triangleMesh(int submeshes = 1) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}};
    for (int i = 0; i < submeshes; ++i) m->submeshes.push_back({0, 1, 2});
    return m;
}

// Each call allocates its own Material. The tests compare materials by address, so to let surfaces
// share a batch a test has to keep one result and pass it several times.
Asset<Material> material(BlendMode blend = BlendMode::Opaque, bool castShadows = true) {
    Asset<Material> a;
    a.value = std::make_shared<Material>();
    a.value->blend = blend;
    a.value->castShadows = castShadows;
    return a;
}

// Owns what its Renderables point to, so it has to outlive the draw list built from it: the tests
// still read meshes and materials through that list afterwards.
struct Scene {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::vector<Asset<Material>>> materials;
    std::vector<Renderable> items;

    // Storage first, then pointers into it: the vectors are sized up front and never grow.
    explicit Scene(std::size_t capacity) {
        meshes.reserve(capacity);
        materials.reserve(capacity);
    }
    // The reference returned is good only until the next add, since items is not reserved and may
    // move. Callers use it at once to change a field of the stored item.
    Renderable& add(std::shared_ptr<Mesh> mesh, std::vector<Asset<Material>> mats, Vector3 at, int layer = 0) {
        meshes.push_back(std::move(mesh));
        materials.push_back(std::move(mats));
        Renderable r;
        // This is the address of the shared_ptr inside the vector, not of the Mesh. Adding more
        // than the capacity given to the constructor would move the elements and leave earlier
        // items pointing at freed storage.
        r.mesh = &meshes.back();
        r.materials = &materials.back();
        r.model = glm::translate(Matrix4(1), at);
        r.center = at;
        // Fits triangleMesh exactly: its corners lie at most 0.5 from the origin. A test that
        // needs other bounds overwrites the radius, and the extent too, on the returned item.
        r.radius = 0.5f;
        r.layer = layer;
        items.push_back(r);
        return items.back();
    }
};

// The direction is the way the light travels, downwards here, and is normalized to unit length.
// The brightness goes equally into the three colour channels, so one sun can be made brighter than
// another.
LightView sun(bool shadows, float brightness = 1) {
    LightView l;
    l.type = LightType::Directional;
    l.direction = glm::normalize(Vector3(0.3f, -1, 0.4f));
    l.color = Vector3(brightness);
    l.shadows = shadows;
    return l;
}

LightView point(Vector3 at, float range = 3) {
    LightView l;
    l.type = LightType::Point;
    l.position = at;
    l.range = range;
    return l;
}

// Of the 12 items, 0 and 6 are meshB in blue, 3 and 9 are meshA in blue, and the other eight are
// red, four of each mesh. The four batches therefore hold 2, 2, 4 and 4 items.
TEST(DrawList, OpaqueSurfacesAreGroupedByMaterialAndMeshIntoInstancedBatches) {
    auto meshA = triangleMesh(), meshB = triangleMesh();
    auto red = material(), blue = material();
    Scene scene(12);
    // Interleaved on purpose: sorting has to bring equal states together.
    for (int i = 0; i < 12; ++i)
        scene.add(i % 2 ? meshA : meshB, {i % 3 ? red : blue}, {float(i % 4) - 1.5f, 0, 5.0f + float(i)});
    DrawList list;
    buildDrawList(scene.items, {}, forwardCamera(), {}, list);

    ASSERT_EQ(list.opaque.size(), 12u);
    EXPECT_EQ(list.opaqueBatches.size(), 4u) << "two meshes times two materials";
    std::set<std::pair<const Material*, const Mesh*>> seen;
    std::size_t covered = 0;
    for (const Batch& b : list.opaqueBatches) {
        const DrawItem& first = list.opaque[b.first];
        // insert reports false for a pair already in the set, so a state split over two batches
        // fails here.
        EXPECT_TRUE(seen.insert({first.material, first.mesh->get()}).second) << "one batch per state";
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(list.opaque[i].material, first.material);
            EXPECT_EQ(list.opaque[i].mesh->get(), first.mesh->get());
        }
        covered += b.count;
    }
    // Each batch holds one state and no state comes twice, so the ranges cannot overlap. A sum of
    // 12 then means that every item is in exactly one batch.
    EXPECT_EQ(covered, 12u);
    EXPECT_TRUE(list.transparent.empty());
}

// Early depth rejection only saves shading when what is in front is drawn first.
TEST(DrawList, OpaqueSurfacesDrawNearestFirstWithinAndAcrossTheirBatches) {
    auto chair = triangleMesh(), wall = triangleMesh();
    auto wood = material(), plaster = material();
    struct Case {
        const char* what;
        std::vector<float> chairs, walls; // depths of the instances of each
        std::vector<float> order;         // the depths as drawn
    };
    // Instancing wins over strict depth order. In the third case the chairs at 20 and 5 are one
    // run, placed by its nearest at 5, so the chair at 20 is drawn before the walls at 7 and 8.
    const Case cases[] = {
        {"the near chairs before the wall behind them", {6, 3, 4}, {12}, {3, 4, 6, 12}},
        {"a wall in front comes first", {9, 15}, {2}, {2, 9, 15}},
        {"the nearest instance places its run", {20, 5}, {7, 8}, {5, 20, 7, 8}},
        {"one state: simply nearest first", {30, 10, 20}, {}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        Scene scene(c.chairs.size() + c.walls.size());
        for (float z : c.chairs) scene.add(chair, {wood}, {0, 0, z});
        for (float z : c.walls) scene.add(wall, {plaster}, {0, 0, z});
        DrawList list;
        buildDrawList(scene.items, {}, forwardCamera(), {}, list);
        std::vector<float> drawn;
        for (const DrawItem& i : list.opaque) drawn.push_back(i.depth);
        EXPECT_EQ(drawn, c.order) << c.what;
        ASSERT_EQ(list.opaqueBatches.size(), (c.chairs.empty() ? 0u : 1u) + (c.walls.empty() ? 0u : 1u)) << c.what;
        // Tracks where the next batch has to start. Starting each one where the last ended rules
        // out gaps and overlaps.
        std::size_t next = 0;
        for (const Batch& b : list.opaqueBatches) {
            EXPECT_EQ(b.first, next) << c.what << ": batches follow the list";
            for (std::size_t i = b.first; i < b.first + b.count; ++i)
                EXPECT_EQ(list.opaque[i].mesh->get(), list.opaque[b.first].mesh->get()) << c.what;
            next = b.first + b.count;
        }
    }
}

// Ties are everywhere in a furnished room: the submeshes of one piece share its depth, and
// pieces of one model stand at the same distance. However the list is built, a tie must land
// the same way every frame (or the draw order flickers on coplanar surfaces): runs of equal
// depth go in material, mesh and submesh order, and within a run equal depths keep the order
// the scene gave them.
TEST(DrawList, EqualDepthsAlwaysLandInTheSameOrder) {
    std::vector<std::shared_ptr<Mesh>> meshes = {triangleMesh(2), triangleMesh(1), triangleMesh(3)};
    std::vector<Asset<Material>> paints = {material(), material(), material(), material(BlendMode::Cutout)};
    const std::size_t count = 300;
    Scene scene(count);
    unsigned seed = 12345;
    // The comma steps the seed first and then returns 15 of its upper bits. The seed is fixed and
    // unsigned overflow wraps, so each run of the test builds the same scene and a failure can be
    // repeated.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (std::size_t i = 0; i < count; ++i) {
        // Few distinct depths and states, so nearly every draw ties with others on both; some
        // stand behind the eye and reach into view, as a wall beside the camera does.
        const float z = static_cast<float>(next() % 12) - 3.0f;
        const float x = static_cast<float>(next() % 5) - 2.0f;
        // The elements of a braced list are evaluated left to right, so the two draws keep their
        // order on any compiler. As function arguments their order would be open, and the scene
        // could differ between builds.
        std::vector<Asset<Material>> mats = {paints[next() % paints.size()], paints[next() % paints.size()]};
        Renderable& r = scene.add(meshes[next() % meshes.size()], mats, {x, 0, z});
        r.radius = 12;
        // The tag starts at 1 and grows by one per item, and a float holds such small whole
        // numbers exactly. It is written through the reference, after add has filled in the
        // matrix, so add cannot overwrite it.
        r.model[3][3] = static_cast<float>(i + 1); // the scene's order, read back from each draw
    }
    DrawList list;
    // The one sun casts shadows, so this single build fills both the shadow lists and the opaque
    // lists that are checked below.
    buildDrawList(scene.items, {sun(true)}, forwardCamera(), {}, list);

    // The shadow map takes depth only: one draw per mesh and submesh, in mesh order, each
    // draw's casters in the scene's order.
    ASSERT_GT(list.shadowCasters.size(), 100u);
    // Counts the casters covered so far. Each run has to start at this count, and the total has to
    // match the list at the end, so no caster is skipped or drawn twice.
    std::size_t cast = 0;
    for (std::size_t b = 0; b < list.shadowBatches.size(); ++b) {
        const Batch& run = list.shadowBatches[b];
        ASSERT_EQ(run.first, cast);
        cast += run.count;
        const DrawItem& head = list.shadowCasters[run.first];
        for (std::size_t i = run.first + 1; i < run.first + run.count; ++i) {
            EXPECT_EQ(std::pair(list.shadowCasters[i].mesh->get(), list.shadowCasters[i].submesh),
                      std::pair(head.mesh->get(), head.submesh));
            // Strictly less is right here: a renderable gives at most one caster per mesh and
            // submesh, so two casters in one run come from different items and carry different
            // tags.
            EXPECT_LT(list.shadowCasters[i - 1].model[3][3], list.shadowCasters[i].model[3][3]);
        }
        if (b == 0) continue;
        const DrawItem& before = list.shadowCasters[list.shadowBatches[b - 1].first];
        // Meshes are compared by address, so which one comes first depends on allocation but stays
        // fixed while they live. Strictly less also proves that no mesh and submesh pair is split
        // over two runs.
        EXPECT_LT(std::pair(before.mesh->get(), before.submesh), std::pair(head.mesh->get(), head.submesh));
    }
    EXPECT_EQ(cast, list.shadowCasters.size());

    // The key for an opaque run: material, then mesh, then submesh, compared in that order. The
    // submesh belongs in it because two submeshes of one mesh are separate draws even with the
    // same material.
    auto state = [](const DrawItem& d) { return std::tuple(d.material, d.mesh->get(), d.submesh); };
    std::size_t next_ = 0;
    std::set<std::tuple<const Material*, const Mesh*, int>> states;
    for (std::size_t b = 0; b < list.opaqueBatches.size(); ++b) {
        const Batch& run = list.opaqueBatches[b];
        ASSERT_EQ(run.first, next_) << "runs follow the list";
        next_ += run.count;
        const DrawItem& head = list.opaque[run.first];
        EXPECT_TRUE(states.insert(state(head)).second) << "one run per state";
        for (std::size_t i = run.first + 1; i < run.first + run.count; ++i) {
            const DrawItem &a = list.opaque[i - 1], &d = list.opaque[i];
            EXPECT_EQ(state(d), state(head));
            // Depths are compared exactly, with no tolerance, since items placed at the same spot
            // are meant to tie. Only on such a tie does the scene's order, read from the tag,
            // decide.
            EXPECT_TRUE(a.depth < d.depth || (a.depth == d.depth && a.model[3][3] < d.model[3][3]))
                << "run " << b << " item " << i << ": nearest first, ties in the scene's order";
        }
        if (b == 0) continue;
        // The first item of a run is its nearest, as the loop above checks, so comparing the heads
        // of two neighbouring runs compares their nearest draws.
        const DrawItem& before = list.opaque[list.opaqueBatches[b - 1].first];
        EXPECT_TRUE(before.depth < head.depth || (before.depth == head.depth && state(before) < state(head)))
            << "run " << b << ": runs by their nearest draw, ties in state order";
    }
    EXPECT_EQ(next_, list.opaque.size());
    // The paints are opaque or cutout, which share this list, and the radius of 12 keeps every
    // item in view. So each submesh in the scene has to appear once, with nothing culled or lost
    // in sorting.
    EXPECT_EQ(list.opaque.size(), [&] {
        std::size_t n = 0;
        for (const Renderable& r : scene.items) n += (*r.mesh)->submeshes.size();
        return n;
    }());
}

// A point or spot light adds nothing beyond its range, so a surface it cannot reach is not
// shaded with it; the directional light reaches everything.
TEST(DrawList, EachSurfaceKeepsTheLightsThatReachIt) {
    auto mesh = triangleMesh();
    auto paint = material(), glass = material(BlendMode::Transparent);
    // The sun is lights[0]; the points are chosen nearest reach first: 1 at z 4, 2 at z 10.
    const std::vector<LightView> lights = {sun(true), point({0, 0, 10}, 2), point({0, 0, 4}, 1.5f)};
    struct Case {
        const char* what;
        Vector3 at;
        LightMask expected;
    };
    // A surface here has radius 0.5, and the near lamp at z 4 reaches 1.5, to 5.5. At 5.9 the
    // surface starts at 5.4 and is lit; at 6.1 it starts at 5.6 and is not. Bits count places in
    // list.lights, not in the input: the far lamp is second in the input but third in the list,
    // hence 0b101.
    const Case cases[] = {
        {"beside the near lamp", {0, 0, 4.5f}, 0b011},
        {"beside the far lamp", {0, 0, 11}, 0b101},
        {"out of both lamps' reach", {0, 0, 7}, 0b001},
        {"its bounds touch the near lamp's reach", {0, 0, 5.9f}, 0b011},
        {"its bounds stop short of it", {0, 0, 6.1f}, 0b001},
    };
    for (const Case& c : cases) {
        Scene scene(2);
        scene.add(mesh, {paint}, c.at);
        scene.add(mesh, {glass}, c.at);
        DrawList list;
        buildDrawList(scene.items, lights, forwardCamera(), {}, list);
        ASSERT_EQ(list.lights.size(), 3u);
        // Pins the order the masks rely on: if the lamps were sorted otherwise, the expected bits
        // would stand for the wrong lamps.
        ASSERT_FLOAT_EQ(list.lights[1].position.z, 4);
        ASSERT_EQ(list.opaque.size(), 1u);
        EXPECT_EQ(list.opaque[0].lights, c.expected) << c.what;
        EXPECT_EQ(list.opaqueBatches[0].lights, c.expected) << c.what;
        ASSERT_EQ(list.transparent.size(), 1u);
        EXPECT_EQ(list.transparent[0].lights, c.expected) << c.what << " (see-through)";
    }

    // One instanced draw of two chairs, one by each lamp: it is lit by both.
    Scene pair(2);
    // The batch mask has to be the union of its items' masks, 0b011 | 0b101 = 0b111, because one
    // instanced draw has a single set of lights. Taking only the first item's mask would leave the
    // second chair without its lamp.
    pair.add(mesh, {paint}, {0, 0, 4.5f});
    pair.add(mesh, {paint}, {0, 0, 11});
    DrawList list;
    buildDrawList(pair.items, lights, forwardCamera(), {}, list);
    ASSERT_EQ(list.opaqueBatches.size(), 1u);
    EXPECT_EQ(list.opaqueBatches[0].lights, 0b111);
}

LightView spot(Vector3 at, Vector3 direction, float range, float angle) {
    LightView l = point(at, range);
    l.type = LightType::Spot;
    l.direction = direction;
    // The angle is the full opening of the cone, while the cosine is taken from its axis to its
    // rim, hence the half: 40 degrees gives cos(20).
    l.spotCosOuter = std::cos(glm::radians(angle * 0.5f));
    return l;
}

// A long wall's bounding sphere reaches far past its ends and faces: the lamps are tried on the
// box it fills, and a spot on the cone it lights. What cannot reach the box or lies outside the
// cone adds nothing to it and is not given to its draw.
TEST(DrawList, LampsAreGivenToTheSurfacesTheirReachAndConeTouch) {
    auto mesh = triangleMesh();
    auto paint = material();
    // 12 m long, 3 m high, 0.2 m thick, its middle 8 m ahead.
    const Vector3 wallAt{0, 0, 8}, wallHalf{6, 1.5f, 0.1f};
    struct Case {
        const char* what;
        LightView lamp;
        bool reaches;
    };
    // The wall's sphere has a radius of about 6.19, so the lamp at {5, 0, 5}, 5.83 from the
    // middle, would pass a sphere test. The wall's face is at z 7.9, though, 2.9 from a lamp that
    // reaches 2. For the two floor spots the wall's foot is 2.9 below the middle height less 1.4:
    // the 15 degree half angle passes in front of it, the 60 degree one takes it in.
    const Case cases[] = {
        {"a lamp in front of the wall's end, short of its face", point({5, 0, 5}, 2), false},
        {"a lamp in front of the wall's end, reaching its face", point({5, 0, 6.5f}, 2), true},
        {"a lamp past the wall's end", point({8.5f, 0, 8}, 2), false},
        {"a lamp above the wall's top", point({0, 3.6f, 8}, 2), false},
        {"a spot lighting the wall", spot({0, 0, 5}, {0, 0, 1}, 5, 40), true},
        {"a spot turned away from the wall", spot({0, 0, 5}, {0, 0, -1}, 5, 40), false},
        {"a spot lighting the floor below it", spot({0, 1.4f, 6}, {0, -1, 0}, 5, 30), false},
        {"a wide spot lighting the floor before it", spot({0, 1.4f, 7.5f}, {0, -1, 0}, 5, 120), true},
    };
    for (const Case& c : cases) {
        Scene scene(1);
        Renderable& wall = scene.add(mesh, {paint}, wallAt);
        // The sphere has to enclose the box, so its radius is the length of the half diagonal.
        // Both are set, since the test is about the box turning down lamps that the sphere would
        // let through.
        wall.radius = glm::length(wallHalf);
        wall.extent = wallHalf;
        DrawList list;
        buildDrawList(scene.items, {sun(false), c.lamp}, forwardCamera(), {}, list);
        // Both lights stay in the list even where the lamp misses the wall. Choosing lights for
        // the camera and giving them to a surface are separate steps, and only the second is
        // tested here.
        ASSERT_EQ(list.lights.size(), 2u) << c.what;
        ASSERT_EQ(list.opaque.size(), 1u);
        EXPECT_EQ(list.opaque[0].lights, c.reaches ? 0b11 : 0b01) << c.what;
    }
}

// Blending mixes a surface with what is already drawn behind it, so the order has to be the
// reverse of the opaque one. The additive surface at 20 is sorted by depth among the transparent
// ones, not kept in a group of its own.
TEST(DrawList, SeeThroughSurfacesDrawFarthestFirstAfterTheOpaqueOnes) {
    auto mesh = triangleMesh();
    Scene scene(4);
    scene.add(mesh, {material(BlendMode::Transparent)}, {0, 0, 4});
    scene.add(mesh, {material(BlendMode::Additive)}, {0, 0, 20});
    scene.add(mesh, {material(BlendMode::Transparent)}, {0, 0, 9});
    scene.add(mesh, {material(BlendMode::Cutout)}, {0, 0, 30});
    DrawList list;
    buildDrawList(scene.items, {}, forwardCamera(), {}, list);

    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(list.transparent[0].depth, 20);
    EXPECT_FLOAT_EQ(list.transparent[1].depth, 9);
    EXPECT_FLOAT_EQ(list.transparent[2].depth, 4);
    ASSERT_EQ(list.opaque.size(), 1u) << "cutout is drawn with the opaque surfaces";
}

TEST(DrawList, OnlyWhatTheCameraSeesIsDrawn) {
    struct Case {
        const char* what;
        Vector3 at;
        int layer;
        bool drawn;
    };
    // At depth 10 the view ends at x = 10.26. A centre at 10.6 is outside, but with a radius of
    // 0.5 the sphere crosses the side plane, so culling has to test the bounds and not the centre.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"far off to the side", {60, 0, 10}, 0, false},
        {"past the far plane", {0, 0, 150}, 0, false},
        {"centre outside, edge poking in", {10.6f, 0, 10}, 0, true},
        {"on a layer the camera skips", {0, 0, 10}, 4, false},
        {"on a layer the camera draws", {0, 0, 10}, 3, true},
    };
    CameraView camera = forwardCamera();
    // A layer is a bit number in the mask. Clearing bit 4 drops layer 4 and leaves layers 0 and 3,
    // which the other cases use.
    camera.cullingMask = ~(1 << 4);
    for (const Case& c : cases) {
        Scene scene(1);
        scene.add(triangleMesh(), {material()}, c.at, c.layer);
        DrawList list;
        buildDrawList(scene.items, {}, camera, {}, list);
        EXPECT_EQ(list.opaque.size(), c.drawn ? 1u : 0u) << c.what;
    }
}

TEST(DrawList, EachSubmeshTakesItsMaterialAndTheLastOneRepeats) {
    Scene scene(2);
    auto first = material(), second = material();
    // Three submeshes with two materials: submesh 0 takes first, and submeshes 1 and 2 both take
    // second. The next item has no materials at all, so there is no last one to repeat and its two
    // submeshes fall back to the default.
    scene.add(triangleMesh(3), {first, second}, {0, 0, 5});
    scene.add(triangleMesh(2), {}, {1, 0, 5});
    DrawList list;
    buildDrawList(scene.items, {}, forwardCamera(), {}, list);
    ASSERT_EQ(list.opaque.size(), 5u);
    int withFirst = 0, withSecond = 0, withDefault = 0;
    for (const DrawItem& d : list.opaque) {
        withFirst += d.material == first.get();
        withSecond += d.material == second.get();
        // Compares addresses, so this relies on defaultMaterial returning the same object on each
        // call.
        withDefault += d.material == &defaultMaterial();
    }
    EXPECT_EQ(withFirst, 1);
    EXPECT_EQ(withSecond, 2);
    EXPECT_EQ(withDefault, 2);
}

TEST(DrawList, ShadowCastersAreOpaqueCastingSurfacesNearTheView) {
    auto mesh = triangleMesh();
    Scene scene(6);
    scene.add(mesh, {material()}, {0, 0, 5});                         // casts
    scene.add(mesh, {material()}, {1, 0, 6}).castShadows = false;     // renderer says no
    scene.add(mesh, {material(BlendMode::Opaque, false)}, {2, 0, 6}); // material says no
    scene.add(mesh, {material(BlendMode::Transparent)}, {-1, 0, 6});  // see-through
    scene.add(mesh, {material()}, {0, 12, 8});                        // above the view, in the box
    scene.add(mesh, {material()}, {0, 0, 500});                       // seen, too far to cast
    DrawList list;
    // The far plane is moved out to 1000 so that the item at z 500 is in view. It is then left out
    // of the casters by the shadow distance alone, while it still counts among the four opaque
    // draws.
    buildDrawList(scene.items, {sun(true)}, forwardCamera(1000), {}, list);
    EXPECT_EQ(list.shadowLight, 0);
    EXPECT_EQ(list.shadowCasters.size(), 2u);
    EXPECT_EQ(list.shadowBatches.size(), 1u) << "depth only: one mesh is one draw";
    EXPECT_EQ(list.opaque.size(), 4u) << "the caster above the view is not drawn in it";

    // The same list is filled again on purpose: a build has to clear the casters and the shadow
    // light of the one before, or the two casters from above would still be there.
    buildDrawList(scene.items, {sun(false)}, forwardCamera(1000), {}, list);
    EXPECT_EQ(list.shadowLight, -1);
    EXPECT_TRUE(list.shadowCasters.empty());

    DrawListOptions off;
    off.shadows = false;
    buildDrawList(scene.items, {sun(true)}, forwardCamera(1000), off, list);
    EXPECT_EQ(list.shadowLight, -1) << "shadows switched off";
    EXPECT_TRUE(list.shadowCasters.empty());
}

// The sun shines straight down here; the camera at the origin looks down +z.
TEST(DrawList, ACasterWhoseShadowFallsOutOfViewIsLeftOutOfTheShadowMap) {
    auto mesh = triangleMesh();
    LightView overhead = sun(true);
    overhead.direction = {0, -1, 0};
    struct Case {
        const char* what;
        Vector3 at;
        bool casts;
    };
    // Light falling straight down moves a shadow only in y. At depth 90 the view reaches up to
    // about 52, so the caster at y 60 is above it but its shadow drops in. At x 30 and depth 10
    // the view ends at 10.26, and no drop in y brings the shadow inside.
    const Case cases[] = {
        {"in view", {0, 0, 8}, true},
        {"above the view: its shadow falls into it", {0, 14, 10}, true},
        {"to the side: its shadow stays there", {30, 0, 10}, false},
        {"above and to the side", {30, 14, 10}, false},
        {"below the view: its shadow goes further down", {0, -14, 10}, false},
        {"high above the view's far part", {0, 60, 90}, true},
        {"beside the view, its bounds reaching into it", {10.6f, 0, 10}, true},
    };
    DrawListOptions wide; // a shadow box that holds every case, so only the view decides
    wide.shadowDistance = 200;
    for (const Case& c : cases) {
        Scene scene(1);
        scene.add(mesh, {material()}, c.at);
        DrawList list;
        buildDrawList(scene.items, {overhead}, forwardCamera(1000), wide, list);
        ASSERT_EQ(list.shadowLight, 0);
        EXPECT_EQ(list.shadowCasters.size(), c.casts ? 1u : 0u) << c.what;
    }
}

TEST(DrawList, LightsAreOneDirectionalAndTheNearestPointsInView) {
    std::vector<LightView> lights = {sun(false, 5), sun(true, 1)};
    // Added from the farthest, z 31, to the nearest, z 4, so a selection that merely kept the
    // input order would fail the checks below.
    for (int i = 0; i < 10; ++i) lights.push_back(point({0, 0, 4.0f + 3.0f * float(9 - i)}));
    lights.push_back(point({0, 0, -30}, 2)); // behind the camera, out of reach
    lights.push_back(point({0, 0, -1}, 5));  // behind, but its range reaches into view
    const auto chosen = selectLights(lights, forwardCamera());

    ASSERT_EQ(chosen.size(), static_cast<std::size_t>(maxLights));
    EXPECT_EQ(chosen[0].type, LightType::Directional);
    EXPECT_TRUE(chosen[0].shadows) << "the shadow-casting sun wins over a brighter one";
    for (std::size_t i = 1; i < chosen.size(); ++i) EXPECT_EQ(chosen[i].type, LightType::Point);
    // Nearest reach means the distance to the camera less the range: 1 - 5 = -4 for the lamp
    // behind the eye, against 4 - 3 = 1 for the one at z 4.
    EXPECT_FLOAT_EQ(chosen[1].position.z, -1) << "nearest reach first";
    EXPECT_FLOAT_EQ(chosen[2].position.z, 4);
    // Starts at 2 because the lamp at z -1 was checked above. Writing i + 1 < size, not i < size -
    // 1, keeps the unsigned size from wrapping should the list be empty.
    for (std::size_t i = 2; i + 1 < chosen.size(); ++i) EXPECT_LT(chosen[i].position.z, chosen[i + 1].position.z);
    for (const LightView& l : chosen) EXPECT_NE(l.position.z, -30);

    EXPECT_TRUE(selectLights({}, forwardCamera()).empty());
    // Without a directional light the points move up to the front; no empty place is kept for a
    // sun.
    EXPECT_EQ(selectLights({point({0, 0, 5})}, forwardCamera()).size(), 1u) << "points without a sun";
}

TEST(DrawList, ALightMaskedToALayerLightsOnlyTheCamerasThatDrawIt) {
    constexpr int weaponLayer = 1 << 10;
    LightView gun = point({0, 0, 1}, 2);
    gun.cullingMask = weaponLayer;
    const std::vector<LightView> lights{point({0, 0, 5}), gun};
    CameraView room = forwardCamera(), weapon = forwardCamera();
    // The two masks share no bit, so the gun's light and the room's camera have nothing in common
    // and the light is dropped. The plain lamp keeps its default mask, which lets both cameras use
    // it.
    room.cullingMask = ~weaponLayer;
    weapon.cullingMask = weaponLayer;
    EXPECT_EQ(selectLights(lights, room).size(), 1u) << "the room's camera does not see by the gun's light";
    const auto forGun = selectLights(lights, weapon);
    ASSERT_EQ(forGun.size(), 2u);
    // The gun's lamp was given second but comes first: its reach starts at 1 - 2 = -1, the other's
    // at 5 - 3 = 2.
    EXPECT_FLOAT_EQ(forGun[0].position.z, 1);
}

TEST(DrawList, OverlayQuadsShareADrawWhileTextureAndClipStayTheSame) {
    auto tex = std::make_shared<const Texture>("t", 2, 2);
    OverlayQuad plain{}, textured{}, clipped{};
    textured.texture = tex;
    clipped.texture = tex;
    clipped.clip = {0, 0, 10, 10};
    // The last quad has the same state as the first two but must not join them. Overlay quads are
    // painted in the order given, so only neighbours may merge; the batches start at 0, 2, 4 and
    // 5.
    const std::vector<OverlayQuad> quads = {plain, plain, textured, textured, clipped, plain};
    const auto batches = batchOverlay(quads);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_EQ(batches[1].count, 2u);
    EXPECT_EQ(batches[2].first, 4u);
    EXPECT_EQ(batches[3].count, 1u);
    EXPECT_TRUE(batchOverlay({}).empty());
}

TEST(DrawList, OverlayQuadsThatShowNothingAreNotDrawn) {
    // The corners go round the rectangle, starting at x0, y0. A clip of all zeros stands for no
    // clipping, as the cases that leave it out and still show depend on.
    auto quad = [](float x0, float y0, float x1, float y1, float alpha = 1, Vector4 clip = {0, 0, 0, 0}) {
        OverlayQuad q;
        q.corners[0] = {x0, y0}, q.corners[1] = {x1, y0}, q.corners[2] = {x1, y1}, q.corners[3] = {x0, y1};
        q.color.a = alpha;
        q.clip = clip;
        return q;
    };
    const Vector2 screen{800, 400};
    struct Case {
        const char* what;
        OverlayQuad q;
        bool shows;
    };
    // A NaN compares false with everything, so a check that skips only alpha <= 0 would let it
    // through. The clip cases lie on the screen, so only the clip rect can hide them: a quad from
    // y 300 misses a rect ending at 200, one from 150 to 250 overlaps it.
    const Case cases[] = {
        {"a panel on screen", quad(10, 10, 100, 50), true},
        {"a faint one still blends", quad(10, 10, 100, 50, 0.01f), true},
        {"the whole screen at alpha 0", quad(0, 0, 800, 400, 0), false},
        {"alpha that is no number", quad(0, 0, 800, 400, std::numeric_limits<float>::quiet_NaN()), false},
        {"off the right edge", quad(801, 10, 900, 50), false},
        {"above the top", quad(10, -60, 100, -1), false},
        {"half off the left edge", quad(-50, 10, 20, 50), true},
        {"scrolled out of its clip rect", quad(10, 300, 100, 350, 1, {0, 0, 200, 200}), false},
        {"partly inside its clip rect", quad(10, 150, 100, 250, 1, {0, 0, 200, 200}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(overlayQuadShows(c.q, screen), c.shows) << c.what;
}

TEST(DrawList, SrgbValuesBecomeLinearLight) {
    EXPECT_FLOAT_EQ(srgbToLinear(0), 0);
    EXPECT_FLOAT_EQ(srgbToLinear(1), 1);
    // The curve is far from a straight line: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.214, so
    // passing the value through unchanged would fail here, though 0 and 1 would still match.
    EXPECT_NEAR(srgbToLinear(0.5f), 0.214f, 0.001f);
    EXPECT_FLOAT_EQ(srgbToLinear(2), 1) << "clamped";
}

} // namespace
} // namespace sh
