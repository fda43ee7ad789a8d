#pragma once
// One object in the Bullet world. A Rigidbody's body holds every collider that moves with
// it (as a compound when there is more than one, or one sits off the body's origin); a
// static collider, a trigger and a character controller each have a body of their own.
#include "platform/physics.h"
#include "runtime/physics/shapes.h"
#include "runtime/scene/transform_watch.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace sh {

class ContactTracker;
class PhysicsWorld;

enum class BodyKind { Rigid, Static, Trigger, Controller };

// The lists of bodies the physics world keeps; a body knows its place in each it is on.
enum class BodyListId { All, Rebuild, Moved, Awake, Count };

struct PhysicsBody final : TransformWatch {
    PhysicsBody();
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    BodyKind kind = BodyKind::Static;
    Rigidbody* rigidbody = nullptr;   // Rigid
    Collider* collider = nullptr;     // Static, Trigger, Controller: the one collider
    std::vector<Collider*> colliders; // Rigid: the colliders moving with it, child index order
    ShapeSet shapes;
    std::unique_ptr<btRigidBody> object;
    bool needsRebuild = true;
    int layer = 0;            // the layer the filter was set up for
    Matrix4 pushed{0.0f};     // the anchor's world matrix as last given to, or taken from, Bullet
    bool writingBack = false; // its own write-back is not a move by game code
    // A body that may sleep sooner than Bullet's 2 s: how long it has lain still and held up,
    // counted to the step numbered restStep, and its place in the step's list of such bodies.
    float restingFor = 0;
    int unheldSteps = 0; // steps running its weight was not over its contacts
    std::uint64_t restStep = 0;
    int settlingSlot = -1;
    PhysicsWorld* world = nullptr;
    ContactTracker* contacts = nullptr;
    std::array<int, static_cast<std::size_t>(BodyListId::Count)> slots{-1, -1, -1, -1};

    // Bullet tells an awake moving body's motion state after every step it moved in.
    struct Motion final : btMotionState {
        PhysicsBody* body = nullptr;
        void getWorldTransform(btTransform& pose) const override;
        void setWorldTransform(const btTransform& pose) override;
    } motion;

    // The object whose Transform places this body.
    GameObject& anchor() const;
    // The collider behind a contact or query hit; `childIndex` is Bullet's child/part index.
    Collider* colliderAt(int childIndex) const;
    bool isDynamic() const { return kind == BodyKind::Rigid && object && !object->isStaticOrKinematicObject(); }
    void transformChanged() override;
};

inline PhysicsBody* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

// Bodies in no particular order, each taken out in constant time.
class BodyList {
public:
    explicit BodyList(BodyListId id) : id_(static_cast<std::size_t>(id)) {}
    bool add(PhysicsBody& b) {
        int& slot = b.slots[id_];
        if (slot >= 0) return false;
        slot = static_cast<int>(items_.size());
        items_.push_back(&b);
        return true;
    }
    void remove(PhysicsBody& b) {
        int& slot = b.slots[id_];
        if (slot < 0) return;
        PhysicsBody* last = items_.back();
        items_[static_cast<std::size_t>(slot)] = last;
        last->slots[id_] = slot;
        items_.pop_back();
        slot = -1;
    }
    // Empties the list into `out` (whose storage it keeps for next time); bodies added
    // meanwhile go on afresh.
    void takeInto(std::vector<PhysicsBody*>& out) {
        out.clear();
        out.swap(items_);
        for (PhysicsBody* b : out) b->slots[id_] = -1;
    }
    const std::vector<PhysicsBody*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::size_t id_;
    std::vector<PhysicsBody*> items_;
};

} // namespace sh
