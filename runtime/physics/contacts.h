#pragma once
// Which collider pairs touch, step to step, and the enter/exit calls that follow. Events are
// gathered first and delivered afterwards, so a callback that destroys objects or switches
// colliders off never pulls the ground from under the loop; every party is re-resolved
// through its Ref before each call.
#include "platform/engine/object.h"
#include "platform/physics.h"

#include <LinearMath/btVector3.h>

#include <unordered_map>
#include <vector>

class btDispatcher;

namespace sh {

class ContactTracker {
public:
    // Reads the touching pairs after a step and delivers what changed since the last one.
    void update(btDispatcher& dispatcher);
    // A collider left the simulation: its pairs end without callbacks.
    void forget(const Collider& collider);
    void clear() { touching_.clear(); }

private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31 ^ std::hash<const void*>()(k.b);
        }
    };
    struct Point {
        Vector3 onA, onB, normalOnB;
        float distance;
    };
    struct Event {
        bool enter;
        bool trigger;
        Ref<Collider> a, b;
        Vector3 velocityA{0}, velocityB{0};
        std::vector<Point> points;
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger;
    };

    void deliver(const Event& e);
    void deliverSide(const Event& e, bool sideA);

    std::unordered_map<Key, Pair, KeyHash> touching_;
    std::unordered_map<Key, Pair, KeyHash> next_;
    std::vector<Event> events_;
};

} // namespace sh
