#pragma once
// World queries and layers. Layers are the GameObject's layer (0..31); their names and which
// pairs collide come from assets/physics.json. A layer mask has one bit per layer.
#include "platform/physics/collision.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class Collider;

// Whether queries see trigger colliders. UseGlobal follows Physics::queriesHitTriggers(),
// which is false unless changed: by default queries pass through triggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

inline constexpr int allLayers = ~0;
inline constexpr float infiniteDistance = std::numeric_limits<float>::infinity();

struct Physics {
    // The nearest hit along the ray. `direction` need not be unit length.
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = infiniteDistance, int layerMask = allLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = infiniteDistance,
                        int layerMask = allLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = infiniteDistance, int layerMask = allLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray; the first collider it touches. Colliders the
    // sphere overlaps at its start are not reported.
    static bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = infiniteDistance, int layerMask = allLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> overlapSphere(const Vector3& center, float radius, int layerMask = allLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // "" for an unnamed layer; -1 for an unknown name.
    static std::string layerName(int layer);
    static int nameToLayer(std::string_view name);
    // A mask of the named layers; unknown names are skipped with an error line.
    static int getMask(std::initializer_list<std::string_view> names);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
};

} // namespace sh
