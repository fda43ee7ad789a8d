/*
 * Turns a whole prop into flying chunks: one function shows and throws the chunks, the other
 * switches off what the prop itself had. They share no state, and each skips components that are
 * absent.
 */
#include "game/level/props/chunk_burst.h"

#include "platform/media/render.h"
#include "platform/physics.h"

namespace sh {

void burstChunks(const std::vector<Ref<GameObject>>& chunks, float explosionForce, float chunksRotation) {
    for (const Ref<GameObject>& chunk : chunks) {
        if (!chunk) continue;
        // Shown before the body check, so a chunk without a body still appears but gets no push.
        chunk->setActive(true);
        auto* body = chunk->getComponent<Rigidbody>();
        if (!body) continue;
        body->addRelativeForce(worldForward * -explosionForce);
        // With chunksRotation 20 each torque falls between -100 and 100, drawn separately for the
        // two axes.
        body->addRelativeTorque(worldForward * -chunksRotation * Random::range(-5.0f, 5.0f));
        body->addRelativeTorque(worldRight * -chunksRotation * Random::range(-5.0f, 5.0f));
    }
}

void retireWhole(GameObject& prop) {
    if (auto* renderer = prop.getComponent<MeshRenderer>()) renderer->setEnabled(false);
    if (auto* collider = prop.getComponent<Collider>()) collider->setEnabled(false);
    if (auto* body = prop.getComponent<Rigidbody>()) body->setKinematic(true);
}

} // namespace sh
