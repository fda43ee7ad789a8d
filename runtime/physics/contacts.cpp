#include "runtime/physics/contacts.h"

#include "platform/engine/game_object.h"
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/physics_body.h"

namespace sh {

void ContactTracker::update(btDispatcher& dispatcher) {
    next_.clear();
    events_.clear();
    std::unordered_map<Key, std::size_t, KeyHash> enterIndex;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        PhysicsBody* body0 = bodyOf(m->getBody0());
        PhysicsBody* body1 = bodyOf(m->getBody1());
        if (!body0 || !body1) continue;
        // Every point of one manifold comes from the same pair of compound children.
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = body0->colliderAt(first.m_index0);
        Collider* c1 = body1->colliderAt(first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool swap = c1 < c0;
        Collider* ca = swap ? c1 : c0;
        Collider* cb = swap ? c0 : c1;
        Key key{ca, cb};
        bool trigger = body0->kind == BodyKind::Trigger || body1->kind == BodyKind::Trigger;
        next_.try_emplace(key, Pair{ca, cb, trigger});
        if (touching_.count(key)) continue;
        // A new pair: an enter event, with this manifold's points (and any further manifold's
        // for the same pair, as with a triangle mesh).
        auto found = enterIndex.find(key);
        if (found == enterIndex.end()) {
            Event e{true, trigger, ca, cb, {}, {}, {}};
            PhysicsBody* ba = swap ? body1 : body0;
            PhysicsBody* bb = swap ? body0 : body1;
            e.velocityA = toVec(ba->preStepVelocity);
            e.velocityB = toVec(bb->preStepVelocity);
            found = enterIndex.emplace(key, events_.size()).first;
            events_.push_back(std::move(e));
        }
        if (trigger) continue;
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
    for (auto& [key, pair] : touching_)
        if (!next_.count(key)) events_.push_back(Event{false, pair.trigger, pair.a, pair.b, {}, {}, {}});
    std::swap(touching_, next_);
    // Delivery last: callbacks may change anything, including this tracker's maps.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) deliver(e);
}

void ContactTracker::forget(const Collider& collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.a == &collider || it->first.b == &collider)
            it = touching_.erase(it);
        else
            ++it;
    }
}

void ContactTracker::deliver(const Event& e) {
    deliverSide(e, true);
    deliverSide(e, false);
}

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
        collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        for (const Point& p : e.points)
            collision.contacts.push_back(
                {(p.onA + p.onB) * 0.5f, sideA ? p.normalOnB : -p.normalOnB, p.distance, self, other});
    }
    Ref<Collider> otherRef = other;
    for (const Ref<GameObject>& r : receivers) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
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
