#include "game/level/doors/door.h"

#include "platform/input.h"
#include "platform/media/animation.h"
#include "platform/media/render.h"
#include "platform/physics.h"

namespace sh {

namespace {

constexpr float reach = 2; // metres between the player and a door he can tap

} // namespace

void Door::start() {
    player = GameObject::findWithTag("Player");
    opened = false;
}

// The collider the tap hit belongs to this door: itself or a part below it.
bool Door::isThisDoor(const GameObject& hit) const {
    return &hit == &gameObject() || hit.transform().isChildOf(transform());
}

void Door::update() {
    GameObject* p = player.get();
    if (!p) return;
    distance = glm::distance(transform().position(), p->transform().position());

    Camera* camera = Camera::main();
    if (!camera) return;
    Vector2 screen = Input::screenSize();
    Vector2 mouse = Input::mousePosition();
    Vector2 ndc{mouse.x / screen.x * 2 - 1, 1 - mouse.y / screen.y * 2};
    Matrix4 toWorld = glm::inverse(camera->projectionMatrix() * camera->worldToCameraMatrix());
    Vector4 nearPoint = toWorld * Vector4(ndc, -1, 1);
    Vector4 farPoint = toWorld * Vector4(ndc, 1, 1);
    ray.origin = Vector3(nearPoint) / nearPoint.w;
    ray.direction = glm::normalize(Vector3(farPoint) / farPoint.w - ray.origin);

    if (!Input::getButtonDown("Fire1") || !(distance < reach)) return;
    RaycastHit hit;
    if (!Physics::raycast(ray.origin, ray.direction, hit) || !hit.gameObject) return;
    // Only the door that was tapped answers; every other door in reach stays as it is.
    if (!hit.gameObject->compareTag("Door") || !isThisDoor(*hit.gameObject)) return;
    Animation* animation = getComponent<Animation>();
    if (!animation) animation = getComponentInChildren<Animation>();
    if (!animation) {
        Log::error("Door: " + name() + " has no animation to open with");
        return;
    }
    animation->play(opened ? "DoorClose" : "DoorOpen");
    opened = !opened;
}

void Door::reflect(Reflection<Door>&) {}
SH_REFLECT(Door);

} // namespace sh
