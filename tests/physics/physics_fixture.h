#pragma once
// A headless world with helpers to put boxes, spheres and floors into it.
#include "platform/physics.h"
#include "tests/support/test_world.h"

namespace sh::testing {

class PhysicsTest : public TestWorld {
protected:
    // A static slab whose top face is at y = top.
    GameObject* floor(float top = 0, const char* name = "Floor") {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition({0, top - 0.5f, 0});
        o->addComponent<BoxCollider>()->setSize({40, 1, 40});
        return o;
    }
    GameObject* box(const Vector3& at, const Vector3& size = Vector3(1), bool dynamic = true,
                    const char* name = "Box") {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        if (dynamic) o->addComponent<Rigidbody>();
        return o;
    }
    GameObject* sphere(const Vector3& at, float radius, bool dynamic = true, const char* name = "Ball") {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(at);
        o->addComponent<SphereCollider>()->setRadius(radius);
        if (dynamic) o->addComponent<Rigidbody>();
        return o;
    }
};

} // namespace sh::testing
