/*
 * Builds a fresh world for each test and draws it on a null renderer with an 800 x 400 target, an
 * aspect of 2. The helpers create live objects in that world, a step draws them, and tests then
 * read the passes and statistics. Render settings are global, so they are reset both before and
 * after a test.
 */
#pragma once
// A headless world with the render system on the null renderer, and helpers to put cameras,
// lights and boxes into it.
#include "platform/media/render.h"
#include "runtime/render/null_renderer.h"
#include "runtime/render/render_system.h"
#include "tests/support/test_world.h"

namespace sh::testing {

class RenderWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RenderSettings::reset();
        render = &world->module<RenderSystem>();
        render->useBackend(std::make_unique<NullRenderer>(Vector2{800, 400}));
        box = std::make_shared<Mesh>();
        // Despite its name the box is one flat triangle, a unit wide and high, at z = 0.
        box->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
        box->submeshes = {{0, 2, 1}};
        plain.value = std::make_shared<Material>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        RenderSettings::reset();
    }

    Camera* camera(const char* name, Vector3 at, float depth = 0) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->depth = depth;
        return c;
    }
    MeshRenderer* object(Vector3 at, int layer = 0, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* o = GameObject::create("Box");
        o->setLayer(layer);
        o->transform().setPosition(at);
        // Objects made without a mesh share the same box, which lets their draws be batched.
        o->addComponent<MeshFilter>()->setMesh(mesh ? mesh : box);
        auto* r = o->addComponent<MeshRenderer>();
        r->materials = {plain};
        return r;
    }
    Light* light(LightType type, Vector3 at) {
        GameObject* o = GameObject::create("Light");
        o->transform().setPosition(at);
        auto* l = o->addComponent<Light>();
        l->type = type;
        return l;
    }
    // Returns null when the camera had no pass in the last frame. The pointer leads into the
    // renderer's own list, so fetch it again after a step.
    const CameraPass* passOf(const Camera* c) const {
        for (const auto& p : render->passes())
            if (p.camera == c) return &p;
        return nullptr;
    }

    RenderSystem* render = nullptr;
    std::shared_ptr<Mesh> box;
    Asset<Material> plain;
    Asset<Material> other;
};

} // namespace sh::testing
