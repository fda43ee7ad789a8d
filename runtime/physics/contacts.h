#pragma once
// Which collider pairs touch, step to step, and the enter/exit calls that follow. Bullet says
// when a contact manifold gets its first point and when it loses its last, so a step costs the
// pairs that began or ended in it, not every pair at rest. Events are gathered first and
// delivered afterwards, so a callback that destroys objects or switches colliders off never
// pulls the ground from under the loop; every party is re-resolved through its Ref before
// each call.
#include "platform/engine/object.h"
#include "platform/physics.h"

#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btVector3.h>

#include <unordered_map>
#include <vector>

class btPersistentManifold;

namespace sh {

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // Just before the narrow phase: fast bodies' predictive contacts count as touching too.
    void predictive(const btAlignedObjectArray<btPersistentManifold*>& manifolds);
    // After a step: delivers what changed since the last one.
    void update();
    // A collider left the simulation: its pairs end without callbacks.
    void forget(const Collider& collider);
    std::size_t touchingPairs() const { return pairs_.size(); }

    // Bullet's word, routed here through the bodies' user pointers.
    void started(btPersistentManifold* manifold);
    void ended(btPersistentManifold* manifold);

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
        bool trigger = false;
        bool touching = false; // as the last update delivered it
        bool queued = false;   // in changed_
        int manifolds = 0;     // manifolds of this pair holding points now
        unsigned id = 0;
    };
    // A manifold with points: either begun since the last update, or counted in its pair.
    struct Live {
        bool begun;
        std::size_t begunAt; // index in begun_
        Key key;
        unsigned pairId;
    };
    struct Begun {
        btPersistentManifold* manifold; // null when it lost its points again before the update
        btVector3 velocity0, velocity1; // the bodies' velocities as the step found them
    };

    void begin(btPersistentManifold* manifold);
    void take(const Begun& begun);
    void purgeForgotten();
    void deliver(const Event& e);
    void deliverSide(const Event& e, bool sideA);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::unordered_map<const btPersistentManifold*, Live> live_;
    std::vector<Begun> begun_;
    std::vector<Key> changed_;
    std::vector<const Collider*> forgotten_;
    std::unordered_map<Key, std::size_t, KeyHash> enterAt_;
    std::vector<Event> events_;
    unsigned nextPairId_ = 0;
};

} // namespace sh
