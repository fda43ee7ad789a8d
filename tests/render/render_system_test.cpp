// The render system over live components on the null renderer: which cameras draw, in which
// order, with what, and what a frame costs in draw calls.
#include "tests/render/render_world.h"

#include "runtime/core/log_setup.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace sh::testing {
namespace {

using RenderSystemTest = RenderWorld;

// Walks one pair of cameras through the choice: with no tag the first one made wins, a tag beats
// that order, and a tagged camera that is disabled gives way again.
TEST_F(RenderSystemTest, MainCameraIsTheTaggedOneElseTheFirstLive) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = camera("First", {0, 0, 0});
    Camera* second = camera("Second", {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first) << "a disabled camera is never main";
    // The second camera is still disabled, so switching off the first one's object leaves no live
    // camera, and both main() and the list come up empty.
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(RenderSystemTest, CameraProjectsAheadToTheCentreWithYUpAndXRight) {
    Camera* c = camera("Eye", {1, 2, 3});
    // A yaw of 90 degrees swings the view from +z to +x, so distances ahead are measured along x
    // from the camera's x of 1.
    c->transform().setEulerAngles({0, 90, 0}); // now looking down +x
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f) << "from the 800 x 400 target";
    const Matrix4 vp = c->projectionMatrix() * c->worldToCameraMatrix();
    // Takes a world point through view and projection, then divides by w, so the visible range on
    // every axis is -1 to 1.
    auto ndc = [&](Vector3 p) {
        Vector4 clip = vp * Vector4(p, 1);
        return Vector3(clip) / clip.w;
    };
    // Ten units straight ahead of the eye at (1, 2, 3), hence the centre of the picture.
    const Vector3 ahead = ndc({11, 2, 3});
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.y, 0, 1e-5);
    EXPECT_GT(ndc({11, 3, 3}).y, 0) << "up is up";
    EXPECT_GT(ndc({11, 2, 2}).x, 0) << "right of a camera facing +x is -z";
    // The near plane maps to depth -1 and the far plane to +1, the OpenGL convention; the
    // renderer's matrices rely on that range.
    EXPECT_NEAR(ndc({1 + c->nearClipPlane, 2, 3}).z, -1, 1e-4);
    EXPECT_NEAR(ndc({1 + c->farClipPlane, 2, 3}).z, 1, 1e-4);
    // Ten units behind the eye w is negative, and the divide pushes the depth past 1 instead of
    // into the visible range.
    EXPECT_GT(std::abs(ndc({-9, 2, 3}).z), 1) << "behind the camera is outside";
}

// The weapon camera: drawn after the main view, its own field of view, only its own layer.
TEST_F(RenderSystemTest, OverlayCameraDrawsItsLayerAfterTheMainView) {
    // Made before the main camera but with the higher depth, 1 against -1, so the pass order
    // checked below can come from depth alone and not from the order of creation.
    Camera* weapon = camera("Weapon", {0, 0, 0}, 1);
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1 << 8;
    weapon->fieldOfView = 40;
    Camera* main = camera("Main", {0, 0, 0}, -1);
    // The exact complement of the weapon's mask: an object on layer 8 goes to the weapon camera,
    // one on another layer to this one, and none is drawn twice.
    main->cullingMask = ~(1 << 8);
    object({0, 0, 5});
    object({1, 0, 6});
    MeshRenderer* gun = object({0.3f, -0.2f, 0.8f}, 8);
    step();

    ASSERT_EQ(render->passes().size(), 2u);
    EXPECT_EQ(render->passes()[0].camera, main);
    EXPECT_EQ(render->passes()[1].camera, weapon);
    EXPECT_EQ(passOf(main)->list.opaque.size(), 2u);
    ASSERT_EQ(passOf(weapon)->list.opaque.size(), 1u);
    // All three objects share the box mesh, so comparing meshes would prove nothing. The draw item
    // points at the filter's own mesh pointer, and that address tells the gun from the rest.
    EXPECT_EQ(passOf(weapon)->list.opaque[0].mesh, &gun->getComponent<MeshFilter>()->mesh.value);
    EXPECT_NE(passOf(weapon)->view.projection, passOf(main)->view.projection);
    EXPECT_EQ(render->stats().cameras, 2);
}

TEST_F(RenderSystemTest, RepeatedMeshesCostOneDrawAndTheCountFollowsTheScene) {
    Camera* c = camera("Main", {0, 0, 0});
    // Clearing to a colour draws no sky, which leaves just the objects' own draws to count.
    c->clearFlags = CameraClearFlags::SolidColor;
    // A grid of ten by five at z = 12: x runs from -4.5 to 4.5 and y from -2 to 2, all inside the
    // view.
    for (int i = 0; i < 50; ++i) object({float(i % 10) - 4.5f, float(i / 10) - 2, 12});
    // An equal copy is still a separate mesh, so it cannot share a draw with the fifty.
    auto other = std::make_shared<Mesh>(*box);
    object({0, 0, 8}, 0, other);
    step();
    EXPECT_EQ(render->stats().drawCalls, 2) << "fifty copies of one mesh, and one other";
    EXPECT_EQ(render->stats().opaqueDraws, 51);

    c->clearFlags = CameraClearFlags::Skybox;
    Light* sun = light(LightType::Directional, {});
    sun->shadows = true;
    sun->transform().setEulerAngles({50, 0, 0});
    step();
    // Five in all: one for the sky, one per mesh in the view, and one per mesh again in the shadow
    // map.
    EXPECT_EQ(render->stats().drawCalls, 1 + 2 + 2) << "sky, the view, the shadow map";
    EXPECT_GT(render->stats().shadowCasters, 0);

    // The global switch overrides the sun's own shadows flag, which stays on. The two shadow draws
    // go and three remain. The fixture's TearDown resets the switch for later tests.
    RenderSettings::shadows = false;
    step();
    EXPECT_EQ(render->stats().drawCalls, 1 + 2);
}

TEST_F(RenderSystemTest, LightsAndRenderersLeaveWhenDisabledOrDestroyed) {
    camera("Main", {0, 0, 0});
    Light* lamp = light(LightType::Point, {0, 0, 4});
    light(LightType::Directional, {});
    MeshRenderer* a = object({0, 0, 5});
    MeshRenderer* b = object({1, 0, 5});
    object({-1, 0, 5});
    step();
    EXPECT_EQ(render->stats().lights, 2);
    EXPECT_EQ(render->stats().opaqueDraws, 3);

    // Three ways of leaving at once: a light disabled, a renderer disabled, and a whole object
    // destroyed. Of three objects only the unnamed one is left to draw.
    lamp->setEnabled(false);
    a->setEnabled(false);
    Object::destroy(&b->gameObject());
    step();
    EXPECT_EQ(render->stats().lights, 1);
    EXPECT_EQ(render->stats().opaqueDraws, 1);
    a->setEnabled(true);
    lamp->setEnabled(true);
    step();
    EXPECT_EQ(render->stats().lights, 2);
    // The disabled renderer returns but the destroyed one does not, so two draws and not three.
    // The pointer b must not be used after its destroy.
    EXPECT_EQ(render->stats().opaqueDraws, 2);
}

// The render system keeps what it worked out for a renderer between frames; whatever changes
// about the renderer, its object or the lights shows in the very next frame's draws.
TEST_F(RenderSystemTest, WhatChangesShowsInTheNextFrame) {
    // One change and what it must lead to: change runs on a renderer that has already been drawn,
    // and expect sees the draw list of the single frame that follows.
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&, Light&)> change;
        std::function<void(const DrawList&, MeshRenderer*)> expect;
    };
    // The fourth column of the model matrix is the translation, so this compares the world
    // position that was drawn, and demands that it was the sole draw.
    auto drawnAt = [](const DrawList& list, Vector3 at) {
        return list.opaque.size() == 1 && glm::length(Vector3(list.opaque[0].model[3]) - at) < 1e-4f;
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& r, Light&) { r.transform().setPosition({1, 0, 7}); },
         [&](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(drawnAt(l, {1, 0, 7})); }},
        {"moved out of sight",
         [](MeshRenderer& r, Light&) { r.transform().setPosition({0, 0, -5}); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"carried by its parent",
         [](MeshRenderer& r, Light&) {
             // The tray is at the origin when it takes the object, and true keeps the world
             // position at (0, 0, 5). Moving the tray by 2 along x must then carry the object to
             // (2, 0, 5), though its own local place never changed.
             GameObject* parent = GameObject::create("Tray");
             r.transform().setParent(&parent->transform(), true);
             parent->transform().setPosition({2, 0, 0});
         },
         [&](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(drawnAt(l, {2, 0, 5})); }},
        {"re-parented keeping its local place",
         [](MeshRenderer& r, Light&) {
             // Here the shelf has moved before it takes the object, and false keeps the local
             // position (0, 0, 5), so the world position jumps to (0, 1, 5).
             GameObject* parent = GameObject::create("Shelf");
             parent->transform().setPosition({0, 1, 0});
             r.transform().setParent(&parent->transform(), false);
         },
         [&](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(drawnAt(l, {0, 1, 5})); }},
        {"disabled",
         [](MeshRenderer& r, Light&) { r.setEnabled(false); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"its object deactivated",
         [](MeshRenderer& r, Light&) { r.gameObject().setActive(false); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"destroyed",
         [](MeshRenderer& r, Light&) { Object::destroy(&r.gameObject()); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"put on a layer the camera does not see",
         [](MeshRenderer& r, Light&) { r.gameObject().setLayer(8); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"given a new material",
         [this](MeshRenderer& r, Light&) {
             // Kept in a fixture member because the expect function, run after the frame, compares
             // the drawn material with it.
             other.value = std::make_shared<Material>();
             r.materials = {other};
         },
         [this](const DrawList& l, MeshRenderer*) {
             ASSERT_EQ(l.opaque.size(), 1u);
             EXPECT_EQ(l.opaque[0].material, other.get());
         }},
        {"given a mesh that lies elsewhere in its space",
         // Behind the camera with the old mesh's bounds; the new one reaches back into view.
         [this](MeshRenderer& r, Light&) {
             // The vertices move by +10 while the object sits at z = -5, so they land at z = 5, in
             // view. Culling with the bounds of the old mesh would drop the draw.
             r.transform().setPosition({0, 0, -5});
             auto far = std::make_shared<Mesh>(*box);
             for (Vector3& p : far->positions) p.z += 10;
             r.getComponent<MeshFilter>()->setMesh(far);
         },
         [](const DrawList& l, MeshRenderer* r) {
             ASSERT_EQ(l.opaque.size(), 1u);
             EXPECT_EQ(l.opaque[0].mesh->get(), r->drawnMesh());
         }},
        {"given a mesh of more submeshes, one of them empty",
         [this](MeshRenderer& r, Light&) {
             auto parts = std::make_shared<Mesh>(*box);
             // The middle submesh has no indices. Submeshes 0 and 2 give the two draws, though the
             // renderer was given a single material, and the draws keep their original submesh
             // numbers.
             parts->submeshes = {box->submeshes[0], {}, box->submeshes[0]};
             r.getComponent<MeshFilter>()->setMesh(parts);
         },
         [](const DrawList& l, MeshRenderer* r) {
             ASSERT_EQ(l.opaque.size(), 2u);
             for (const DrawItem& d : l.opaque) EXPECT_EQ(d.mesh->get(), r->drawnMesh());
             EXPECT_NE(l.opaque[0].submesh, 1);
             EXPECT_NE(l.opaque[1].submesh, 1);
         }},
        {"its mesh filter taken off",
         [](MeshRenderer& r, Light&) { Object::destroy(r.getComponent<MeshFilter>()); },
         [](const DrawList& l, MeshRenderer*) { EXPECT_TRUE(l.opaque.empty()); }},
        {"its mesh filter taken off and another put on",
         [this](MeshRenderer& r, Light&) {
             // The new filter holds a copy of the box, so a draw still using the old filter's mesh
             // would show up as the wrong pointer.
             Object::destroy(r.getComponent<MeshFilter>());
             r.gameObject().addComponent<MeshFilter>()->setMesh(std::make_shared<Mesh>(*box));
         },
         [this](const DrawList& l, MeshRenderer* r) {
             ASSERT_EQ(l.opaque.size(), 1u);
             EXPECT_EQ(l.opaque[0].mesh->get(), r->drawnMesh());
             EXPECT_NE(r->drawnMesh(), box.get());
         }},
        {"lit by a light that moved away",
         [](MeshRenderer&, Light& lamp) { lamp.transform().setPosition({0, 30, 5}); },
         [](const DrawList& l, MeshRenderer*) {
             ASSERT_EQ(l.opaque.size(), 1u);
             EXPECT_EQ(l.opaque[0].lights, 0);
         }},
        {"lit by a light switched off",
         [](MeshRenderer&, Light& lamp) { lamp.setEnabled(false); },
         [](const DrawList& l, MeshRenderer*) {
             // A lamp that is switched off must leave the camera's light list itself, not just the
             // object's share of it.
             EXPECT_TRUE(l.lights.empty());
             ASSERT_EQ(l.opaque.size(), 1u);
             EXPECT_EQ(l.opaque[0].lights, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* eye = camera("Main", {0, 0, 0});
        // Hides layer 8, which the case that changes the object's layer depends on.
        eye->cullingMask = ~(1 << 8);
        Light* lamp = light(LightType::Point, {0, 0, 4});
        lamp->range = 3;
        MeshRenderer* r = object({0, 0, 5});
        // Two frames let the render system work out and keep its results, so the change has
        // something stale to replace. The asserts that follow pin the starting point: one draw,
        // lit by the lamp one unit away.
        step(2);
        ASSERT_EQ(passOf(eye)->list.opaque.size(), 1u);
        ASSERT_EQ(passOf(eye)->list.opaque[0].lights, 1);
        // The destroyed case ends the renderer's life, after which r would dangle. The Ref turns
        // empty instead, and the cleanup below tests it before use.
        Ref<MeshRenderer> kept = r;
        c.change(*r, *lamp);
        step();
        c.expect(passOf(eye)->list, kept.get());
        for (GameObject* o : {&eye->gameObject(), &lamp->gameObject()}) Object::destroy(o);
        if (kept) Object::destroy(&kept->gameObject());
        // Lets the destroyed objects leave the world, so the next case starts without this one's
        // camera, lamp or box.
        step();
    }
}

// A lamp is given to a long wall when its reach touches the wall's box, wherever the wall has
// been turned or stretched since the last frame: the box follows the transform.
TEST_F(RenderSystemTest, ALampReachesALongWallByTheBoxItFillsAsItTurns) {
    camera("Eye", {0, 0, 0});
    auto cube = std::make_shared<Mesh>();
    // The three bits of i pick the side on x, y and z: i = 5 is binary 101 and gives (0.5, -0.5,
    // 0.5). The corners span a unit cube, so the scale in each case is the wall's size.
    for (int i = 0; i < 8; ++i) cube->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    cube->submeshes = {{0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7}};
    MeshRenderer* wall = object({0, 0, 8}, 0, cube);
    Light* lamp = light(LightType::Point, {5, 0, 6.5f});
    lamp->range = 2;
    struct Case {
        const char* what;
        Vector3 turn, scale, lampAt;
        bool reaches;
    };
    // With a range of 2: across the view the wall spans x from -6 to 6 with its near face at z =
    // 7.9, so a lamp at z = 6.5 is 1.4 away and reaches, while one at z = 5 is 2.9 away and does
    // not. Turned by 90 degrees it spans z from 2 to 14 and is 0.2 thick, so x = 5 is 4.9 away and
    // x = 1.5 is 1.4 away. The post ends at x = 0.25, 4.75 from the lamp.
    const Case cases[] = {
        {"across the view, the lamp before its end", {0, 0, 0}, {12, 3, 0.2f}, {5, 0, 6.5f}, true},
        {"across the view, the lamp short of its face", {0, 0, 0}, {12, 3, 0.2f}, {5, 0, 5}, false},
        {"turned along the view, the lamp where its end was", {0, 90, 0}, {12, 3, 0.2f}, {5, 0, 6.5f}, false},
        {"turned along the view, the lamp beside its side", {0, 90, 0}, {12, 3, 0.2f}, {1.5f, 0, 12}, true},
        {"shrunk to a post, the lamp before where its end was", {0, 0, 0}, {0.5f, 3, 0.2f}, {5, 0, 6.5f}, false},
    };
    for (const Case& c : cases) {
        // The same wall and lamp serve all the cases, so a box left over from the previous case
        // would give the wrong answer in the next.
        wall->transform().setEulerAngles(c.turn);
        wall->transform().setLocalScale(c.scale);
        lamp->transform().setPosition(c.lampAt);
        step();
        const CameraPass* pass = passOf(Camera::main());
        ASSERT_NE(pass, nullptr);
        ASSERT_EQ(pass->list.lights.size(), 1u) << c.what;
        ASSERT_EQ(pass->list.opaque.size(), 1u) << c.what;
        EXPECT_EQ(pass->list.opaque[0].lights, c.reaches ? 1 : 0) << c.what;
    }
}

TEST_F(RenderSystemTest, SkinnedRendererDrawsItsOwnMeshAndEmptyRenderersDrawNothing) {
    camera("Main", {0, 0, 0});
    GameObject* body = GameObject::create("Body");
    body->transform().setPosition({0, 0, 5});
    auto* skinned = body->addComponent<SkinnedMeshRenderer>();
    // A skinned renderer holds its mesh itself and needs no filter. It is given no material, so
    // the draw falls back to the shared default one, checked by address below.
    skinned->setMesh(box);
    GameObject* empty = GameObject::create("Empty");
    empty->addComponent<MeshRenderer>(); // no filter
    GameObject* hollow = GameObject::create("Hollow");
    hollow->addComponent<MeshFilter>();
    hollow->addComponent<MeshRenderer>(); // filter without a mesh
    step();
    // An assert, because the next line indexes the first draw and must not run if there is none.
    ASSERT_EQ(render->stats().opaqueDraws, 1);
    EXPECT_EQ(render->passes()[0].list.opaque[0].material, &defaultMaterial());
}

TEST_F(RenderSystemTest, ScreenshotWithoutPixelsFailsWithAnErrorLine) {
    camera("Main", {0, 0, 0});
    // Set up before the frame, since the error line is written while the frame is handled, not
    // when the screenshot is requested.
    LogCapture log;
    render->requestScreenshot(dataDir / "shot.png");
    EXPECT_EQ(render->screenshotResult(), RenderSystem::ScreenshotResult::Pending);
    step();
    EXPECT_EQ(render->screenshotResult(), RenderSystem::ScreenshotResult::Failed);
    EXPECT_TRUE(log.contains(LogLevel::Error, "render: cannot write the screenshot " + (dataDir / "shot.png").string() +
                                                  ": the null renderer has no pixels"));
    // A failed screenshot must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "shot.png"));
}

TEST_F(RenderSystemTest, OverlayQuadsFromTheRegistryAreDrawnInBatches) {
    Vector2 seenSize{0};
    world->module<OverlayRegistry>().add([&](std::vector<OverlayQuad>& out, Vector2 size) {
        seenSize = size;
        // Appends three default quads after whatever the list already holds. The last one gets a
        // clip rect of its own, which breaks the batch: two quads in one draw and one in another.
        out.resize(out.size() + 3);
        out.back().clip = {0, 0, 5, 5};
    });
    // No camera exists in this test, so every draw counted comes from the overlay.
    step();
    EXPECT_EQ(seenSize, Vector2(800, 400));
    EXPECT_EQ(render->stats().overlayQuads, 3);
    EXPECT_EQ(render->stats().drawCalls, 2);
}

// A canvas faded out to nothing, and a list scrolled out of its mask, cost no draws.
TEST_F(RenderSystemTest, OverlayQuadsThatShowNothingAreLeftOut) {
    // Three quads cover the whole 800 x 400 screen. The first has zero alpha, and the third is
    // clipped to a rect starting at y = 410, below the bottom edge; both count as unseen. The
    // half-transparent one is left and costs the single draw.
    world->module<OverlayRegistry>().add([&](std::vector<OverlayQuad>& out, Vector2 size) {
        OverlayQuad screen;
        screen.corners[0] = {0, 0}, screen.corners[1] = {size.x, 0}, screen.corners[2] = size,
        screen.corners[3] = {0, size.y};
        out.push_back(screen);
        out.back().color.a = 0;
        out.push_back(screen);
        out.back().color.a = 0.5f;
        out.push_back(screen);
        out.back().clip = {0, size.y + 10, 50, 50};
    });
    step();
    EXPECT_EQ(render->stats().overlayQuads, 1);
    EXPECT_EQ(render->stats().overlayUnseen, 2);
    EXPECT_EQ(render->stats().drawCalls, 1);
}

TEST(BasicAssets, RecipesBuildShapesAndSurfacesAndRefuseTheUnknown) {
    std::string why;
    auto cube = Assets::load<Mesh>("basic:cube?size=2", why);
    ASSERT_TRUE(cube) << why;
    // Six faces of two triangles each.
    EXPECT_EQ(cube->triangleCount(), 12u);
    EXPECT_EQ(cube->bounds().size(), Vector3(2));
    // Every face winds clockwise seen from outside: (b - a) x (c - a) along its normal.
    for (std::size_t i = 0; i < cube->submeshes[0].size(); i += 3) {
        const auto& idx = cube->submeshes[0];
        const Vector3 a = cube->positions[idx[i]], b = cube->positions[idx[i + 1]], c = cube->positions[idx[i + 2]];
        // Uses the normal of the triangle's first corner; a positive dot product means the winding
        // and the stored normal agree.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), cube->normals[idx[i]]), 0) << "triangle " << i / 3;
    }
    auto glass = Assets::load<Material>("basic:surface?a=0.3&blend=2", why);
    ASSERT_TRUE(glass) << why;
    EXPECT_EQ(glass->blend, BlendMode::Transparent);
    EXPECT_FLOAT_EQ(glass->color.a, 0.3f);

    // An unknown shape, a size with no extent, and a blend number outside the known modes: each
    // must yield null together with a reason.
    for (const char* bad : {"basic:cone", "basic:cube?size=0", "basic:surface?blend=7"}) {
        // Cleared for each recipe, so a message left by the one before cannot pass for this one's.
        why.clear();
        // The kind is chosen at run time from the recipe's text, which is why loadRaw is used here
        // and not the typed load: surface recipes ask for a material, the others for a mesh.
        const bool built =
            Assets::loadRaw(std::string_view(bad).find("surface") != std::string_view::npos ? Material::assetKind
                                                                                            : Mesh::assetKind,
                            bad, why) != nullptr;
        EXPECT_FALSE(built) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

} // namespace
} // namespace sh::testing
