/*
 * Turns Bullet's contact manifolds into enter and exit callbacks for pairs of colliders. During a
 * step the hooks only note which manifolds began or ended; update() then reads the new ones,
 * counts manifolds per pair and sends the events. One pair may have several manifolds, so an exit
 * comes when the count reaches zero, not when one manifold ends. Callbacks run after the
 * bookkeeping is done, because they may change the world and with it the tracker's state.
 */
#include "runtime/physics/contacts.h"

#include "platform/engine/game_object.h"
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/physics_body.h"

#include <algorithm>

namespace sh {

namespace {

// Counts the living trackers: the first installs the global hooks and the last removes them, so
// destroying one world does not silence another.
int trackers = 0;

// Either side may lack a PhysicsBody, so the second is asked when the first has none. If neither
// has one, the contact is ignored.
ContactTracker* trackerOf(const btPersistentManifold* m) {
    PhysicsBody* body = bodyOf(m->getBody0());
    if (!body) body = bodyOf(m->getBody1());
    return body ? body->contacts : nullptr;
}

void manifoldStarted(btPersistentManifold* const& m) {
    if (ContactTracker* t = trackerOf(m)) t->started(m);
}

void manifoldEnded(btPersistentManifold* const& m) {
    if (ContactTracker* t = trackerOf(m)) t->ended(m);
}

// Objects that are not rigid bodies fail the upcast and count as standing still.
btVector3 velocityOf(const btCollisionObject* o) {
    const btRigidBody* b = btRigidBody::upcast(o);
    return b ? b->getLinearVelocity() : btVector3(0, 0, 0);
}

} // namespace

ContactTracker::ContactTracker() {
    // Bullet's hooks are global; every world's bodies say which tracker hears them.
    if (trackers++ == 0) {
        gContactStartedCallback = &manifoldStarted;
        gContactEndedCallback = &manifoldEnded;
    }
}

ContactTracker::~ContactTracker() {
    if (--trackers == 0) {
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
    }
}

void ContactTracker::started(btPersistentManifold* manifold) { begin(manifold); }

// Takes manifolds handed over by the caller instead of the start hook. One that is already known
// is skipped in begin(), so being reported both ways does no harm.
void ContactTracker::predictive(const btAlignedObjectArray<btPersistentManifold*>& manifolds) {
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) begin(manifolds[i]);
}

void ContactTracker::begin(btPersistentManifold* manifold) {
    auto [it, inserted] = live_.try_emplace(manifold);
    if (!inserted) return;
    it->second.begun = true;
    // The index lets ended() find the begun_ entry again; a pointer would break when the vector
    // grows.
    it->second.begunAt = begun_.size();
    // The solver has not run yet: these are the speeds the bodies arrive with.
    begun_.push_back({manifold, velocityOf(manifold->getBody0()), velocityOf(manifold->getBody1())});
}

// A manifold that ends before update() has read it is blanked in begun_, so its pointer is not
// used later and no event comes of it. One already counted lowers its pair's count and queues the
// pair. The id must match as well as the key, since the pair may have been purged and a new one
// made under the same two addresses.
void ContactTracker::ended(btPersistentManifold* manifold) {
    auto it = live_.find(manifold);
    if (it == live_.end()) return;
    const Live& l = it->second;
    if (l.begun) {
        begun_[l.begunAt].manifold = nullptr;
    } else if (auto p = pairs_.find(l.key); p != pairs_.end() && p->second.id == l.pairId) {
        --p->second.manifolds;
        if (!p->second.queued) {
            p->second.queued = true;
            changed_.push_back(l.key);
        }
    }
    // Erased last because l refers into this entry. It has to go, or a new manifold at the same
    // address would be taken for one already known.
    live_.erase(it);
}

void ContactTracker::forget(const Collider& collider) { forgotten_.push_back(&collider); }

// Drops the pairs of forgotten colliders without an exit event. The pointers are compared but not
// followed, so the colliders need not exist any more. Keys left in changed_ are harmless: update()
// skips those it cannot find.
void ContactTracker::purgeForgotten() {
    if (forgotten_.empty()) return;
    std::sort(forgotten_.begin(), forgotten_.end());
    auto gone = [&](const Collider* c) { return std::binary_search(forgotten_.begin(), forgotten_.end(), c); };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (gone(it->first.a) || gone(it->first.b))
            it = pairs_.erase(it);
        else
            ++it;
    }
    forgotten_.clear();
}

// Reads one new manifold and counts it towards its collider pair. A manifold without points, or
// without two different colliders, is dropped from live_, so its later end changes no count.
void ContactTracker::take(const Begun& begun) {
    btPersistentManifold* m = begun.manifold;
    auto live = live_.find(m);
    if (live == live_.end()) return;
    const int n = m->getNumContacts();
    PhysicsBody* body0 = bodyOf(m->getBody0());
    PhysicsBody* body1 = bodyOf(m->getBody1());
    if (n == 0 || !body0 || !body1) {
        live_.erase(live);
        return;
    }
    // Every point of one manifold comes from the same pair of compound children.
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = body0->colliderAt(first.m_index0);
    Collider* c1 = body1->colliderAt(first.m_index1);
    if (!c0 || !c1 || c0 == c1) {
        live_.erase(live);
        return;
    }
    // Bullet may give the two bodies in either order. Sorting by address gives the pair one key,
    // and the velocities, points and normal below are swapped to match.
    bool swap = c1 < c0;
    Collider* ca = swap ? c1 : c0;
    Collider* cb = swap ? c0 : c1;
    Key key{ca, cb};
    bool trigger = body0->kind == BodyKind::Trigger || body1->kind == BodyKind::Trigger;
    auto [at, inserted] = pairs_.try_emplace(key);
    Pair& pair = at->second;
    if (inserted) {
        pair.a = ca;
        pair.b = cb;
        pair.trigger = trigger;
        pair.id = ++nextPairId_;
    }
    ++pair.manifolds;
    // From here on ended() finds the manifold's pair by key and id instead of its place in begun_.
    live->second = Live{false, 0, key, pair.id};
    if (!pair.queued) {
        pair.queued = true;
        changed_.push_back(key);
    }
    // A pair reported in an earlier update gets no second enter; the new manifold just adds to the
    // count.
    if (pair.touching) return;
    // A new pair: an enter event, with this manifold's points (and any further manifold's
    // for the same pair, as with a triangle mesh).
    auto found = enterAt_.find(key);
    if (found == enterAt_.end()) {
        Event e{true, trigger, ca, cb, {}, {}, {}};
        e.velocityA = toVec(swap ? begun.velocity1 : begun.velocity0);
        e.velocityB = toVec(swap ? begun.velocity0 : begun.velocity1);
        // Stores an index, since events_ may move its elements as it grows. Two manifolds of one
        // new pair share a single event that holds the points of both.
        found = enterAt_.emplace(key, events_.size()).first;
        events_.push_back(std::move(e));
    }
    if (trigger) return;
    Event& e = events_[found->second];
    for (int p = 0; p < n; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        // Bullet's normal points from body 1 to body 0; keep it as "towards A".
        Vector3 onA = toVec(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
        Vector3 onB = toVec(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        Vector3 normal = toVec(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
        e.points.push_back({onA, onB, normal, pt.getDistance()});
    }
}

// Expects the step to be over. New manifolds are counted before the changed pairs are judged, so a
// pair that loses one manifold and gains another in the same step goes from 1 to 0 and back to 1,
// and sends neither exit nor enter.
void ContactTracker::update() {
    purgeForgotten();
    events_.clear();
    enterAt_.clear();
    // take() may not grow begun_: nothing in it calls into Bullet.
    for (const Begun& b : begun_)
        if (b.manifold) take(b);
    begun_.clear();
    for (const Key& key : changed_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& pair = it->second;
        pair.queued = false;
        const bool now = pair.manifolds > 0;
        if (!now && pair.touching) events_.push_back(Event{false, pair.trigger, pair.a, pair.b, {}, {}, {}});
        pair.touching = now;
        // Erasing the pair means that a later touch makes a new one, with a new id and its own
        // enter event.
        if (!now) pairs_.erase(it);
    }
    changed_.clear();
    // Delivery last: callbacks may change anything, including this tracker's maps.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) deliver(e);
}
void ContactTracker::deliver(const Event& e) {
    deliverSide(e, true);
    deliverSide(e, false);
}

// Tells one side of the pair. The references are looked up anew because an earlier callback may
// have destroyed a collider; if either is gone, this side hears nothing.
void ContactTracker::deliverSide(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a.get() : e.b.get();
    Collider* other = sideA ? e.b.get() : e.a.get();
    if (!self || !other) return;
    // The collider's own object hears it, and so does the object of the body it moves with.
    std::vector<Ref<GameObject>> receivers{&self->gameObject()};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        receivers.push_back(&rb->gameObject());

    Collision collision;
    if (!e.trigger) {
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = other->attachedRigidbody();
        // Own velocity minus the other's, so the sides see opposite signs: with A at 3 and B at 1
        // along an axis, A gets 2 and B gets -2. Exit events carry no velocities or points, so
        // theirs is zero.
        collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        for (const Point& p : e.points)
            collision.contacts.push_back(
                {(p.onA + p.onB) * 0.5f, sideA ? p.normalOnB : -p.normalOnB, p.distance, self, other});
    }
    Ref<Collider> otherRef = other;
    for (const Ref<GameObject>& r : receivers) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        // The list is copied into references first, as a callback may add or remove components
        // while it is being walked. Each behaviour and the other collider are then checked again
        // just before the call.
        std::vector<Ref<Behaviour>> behaviours;
        for (Behaviour* b : o->getComponents<Behaviour>()) behaviours.push_back(b);
        for (const Ref<Behaviour>& ref : behaviours) {
            Behaviour* b = ref.get();
            Collider* them = otherRef.get();
            if (!b || !them || !b->isActiveAndEnabled()) continue;
            if (e.trigger) {
                if (e.enter)
                    b->onTriggerEnter(*them);
                else
                    b->onTriggerExit(*them);
            } else {
                if (e.enter)
                    b->onCollisionEnter(collision);
                else
                    b->onCollisionExit(collision);
            }
        }
    }
}

} // namespace sh
