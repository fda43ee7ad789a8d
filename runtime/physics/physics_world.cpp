#include "runtime/physics/physics_world.h"

#include "platform/engine/component_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/resting.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

bool isLive(Component& c) { return EngineAccess::live(c); }

Vector3 scaleOf(const Matrix4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }

// The collider's origin in world space: its object's pose moved by its scaled centre.
btTransform colliderPose(const Collider& c, const Vector3& center) {
    const Transform& t = c.transform();
    Vector3 offset = center;
    if (!componentAs<CharacterController>(&c)) offset *= t.lossyScale();
    return toBt(t.position() + t.rotation() * offset, t.rotation());
}

// Unity-style drag (v /= 1 + drag * dt each step) as Bullet's damping (v *= (1 - d)^dt).
btScalar damping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

} // namespace

PhysicsBody::PhysicsBody() { motion.body = this; }
PhysicsBody::~PhysicsBody() = default;

// Bullet asks for the pose only when a motion state is set and for kinematic bodies each step:
// the body's own pose, which the engine keeps current itself.
void PhysicsBody::Motion::getWorldTransform(btTransform& pose) const { pose = body->object->getWorldTransform(); }
void PhysicsBody::Motion::setWorldTransform(const btTransform&) { body->world->bodyAwake(*body); }

void PhysicsBody::transformChanged() {
    if (!writingBack) world->bodyMoved(*this);
}

GameObject& PhysicsBody::anchor() const {
    return kind == BodyKind::Rigid ? rigidbody->gameObject() : collider->gameObject();
}

Collider* PhysicsBody::colliderAt(int childIndex) const {
    if (kind != BodyKind::Rigid) return collider;
    if (!shapes.compound) return colliders.empty() ? nullptr : colliders.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<std::size_t>(childIndex)];
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Bullet's pools are made whole, every slot written, when the world is: 4096 contact
    // manifolds and as many pair algorithms, 4 MiB. A furnished level in full flight holds under
    // 200 manifolds; past the pools Bullet takes each one from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<Broadphase>(&pairs_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), pairs_, solver_.get(),
                                           configuration_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static bodies' bounds are refreshed only when their Transform moves them.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->beforeNarrowPhase = [this](const btAlignedObjectArray<btPersistentManifold*>& predictive) {
        contacts_.predictive(predictive);
    };
    auto file = assetsRoot() / "physics.json";
    if (std::filesystem::exists(file)) layers_.load(file);
    world_.stages.physicsStep.push_back([this] { step(static_cast<float>(world_.clock.fixedDeltaTime)); });
}

PhysicsWorld::~PhysicsWorld() {
    // One batch, however many bodies are left: taken out one by one they would cost their square.
    std::vector<btRigidBody*> objects;
    for (PhysicsBody* b : all_.items())
        if (b->object && b->object->isInWorld()) objects.push_back(b->object.get());
    for (const auto& b : leaving_)
        if (b->object && b->object->isInWorld()) objects.push_back(b->object.get());
    dynamics_->removeBodies(objects);
    leaving_.clear();
    colliders_.clear();
    rigid_.clear();
}

PhysicsWorld* PhysicsWorld::current(const char* what) {
    World* w = requireWorld(what);
    return w ? &w->module<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::existing() {
    World* w = World::current();
    return w ? w->findModule<PhysicsWorld>() : nullptr;
}

// ---- component lifecycle -------------------------------------------------------------

void PhysicsWorld::colliderEnabled(Collider& c) {
    pendingColliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    detach(c);
    contacts_.forget(c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!isLive(c)) return;
    detach(c);
    colliderEnabled(c);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody& r) {
    auto& slot = rigid_[&r];
    if (slot) return;
    addBody(slot, BodyKind::Rigid, &r, nullptr);
    pendingRigid_.push_back(&r);
    dirty_ = true;
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody& r) {
    auto it = rigid_.find(&r);
    if (it == rigid_.end()) return;
    PhysicsBody& body = *it->second;
    if (body.object) {
        PhysicsAccess::heldVelocity(r) = toVec(body.object->getLinearVelocity());
        PhysicsAccess::heldAngularVelocity(r) = toVec(body.object->getAngularVelocity());
    }
    // Its colliders find their next owner (a body further up, or none) at the next flush.
    for (Collider* c : body.colliders) {
        colliders_.erase(c);
        if (isLive(*c)) colliderEnabled(*c);
    }
    body.colliders.clear();
    removeBody(it->second);
    rigid_.erase(it);
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& r) {
    auto it = rigid_.find(&r);
    if (it == rigid_.end() || !it->second->object) return;
    removeFromWorld(*it->second);
    configureRigid(*it->second);
    addToWorld(*it->second);
}

PhysicsBody& PhysicsWorld::addBody(std::unique_ptr<PhysicsBody>& slot, BodyKind kind, Rigidbody* r, Collider* c) {
    slot = std::make_unique<PhysicsBody>();
    PhysicsBody& body = *slot;
    body.kind = kind;
    body.rigidbody = r;
    body.collider = c;
    body.world = this;
    body.contacts = &contacts_;
    all_.add(body);
    markRebuild(body);
    watchTransform(body.anchor().transform(), body);
    return body;
}

// The body leaves every list and its Transform's watch now; it leaves Bullet with the rest of
// its batch at the next flush, which every step and query begins with.
void PhysicsWorld::removeBody(std::unique_ptr<PhysicsBody>& slot) {
    PhysicsBody& body = *slot;
    all_.remove(body);
    rebuild_.remove(body);
    moved_.remove(body);
    awake_.remove(body);
    unwatchTransform(body.anchor().transform(), body);
    leaving_.push_back(std::move(slot));
    dirty_ = true;
}

void PhysicsWorld::markRebuild(PhysicsBody& body) {
    body.needsRebuild = true;
    rebuild_.add(body);
    dirty_ = true;
}

void PhysicsWorld::removeLeaving() {
    if (leaving_.empty()) return;
    std::vector<btRigidBody*> objects;
    objects.reserve(leaving_.size());
    for (const auto& b : leaving_)
        if (b->object && b->object->isInWorld()) objects.push_back(b->object.get());
    dynamics_->removeBodies(objects);
    leaving_.clear();
}

PhysicsBody* PhysicsWorld::rigidOwner(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (Rigidbody* r = o->getComponent<Rigidbody>()) {
            auto it = rigid_.find(r);
            if (it != rigid_.end()) return it->second.get();
        }
    return nullptr;
}

void PhysicsWorld::attach(Collider& c) {
    Holder& h = colliders_[&c];
    bool ownBody = c.isTrigger() || componentAs<CharacterController>(&c);
    PhysicsBody* rigid = ownBody ? nullptr : rigidOwner(c);
    if (rigid) {
        h.body = rigid;
        rigid->colliders.push_back(&c);
        markRebuild(*rigid);
        return;
    }
    BodyKind kind = componentAs<CharacterController>(&c) ? BodyKind::Controller
                    : c.isTrigger()                        ? BodyKind::Trigger
                                                           : BodyKind::Static;
    h.body = &addBody(h.own, kind, nullptr, &c);
}

void PhysicsWorld::detach(const Collider& c) {
    auto it = colliders_.find(&c);
    if (it == colliders_.end()) return;
    Holder& h = it->second;
    if (h.own) {
        removeBody(h.own);
    } else if (h.body) {
        auto& list = h.body->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        markRebuild(*h.body);
    }
    colliders_.erase(it);
}

void PhysicsWorld::flush() {
    if (!dirty_) return;
    dirty_ = false;
    // A new body takes over the colliders below it that were static or held further up.
    auto rigids = std::move(pendingRigid_);
    pendingRigid_.clear();
    for (const Ref<Rigidbody>& ref : rigids) {
        Rigidbody* r = ref.get();
        if (!r || !rigid_.count(r)) continue;
        PhysicsBody* body = rigid_[r].get();
        for (Collider* c : r->gameObject().getComponentsInChildren<Collider>()) {
            auto held = colliders_.find(c);
            if (held == colliders_.end() || held->second.own) continue;
            if (rigidOwner(*c) != body || held->second.body == body) continue;
            detach(*c);
            pendingColliders_.push_back(c);
        }
        for (Collider* c : r->gameObject().getComponentsInChildren<Collider>()) {
            auto held = colliders_.find(c);
            if (held == colliders_.end() || held->second.own == nullptr || held->second.own->kind != BodyKind::Static)
                continue;
            detach(*c);
            pendingColliders_.push_back(c);
        }
    }
    auto colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (const Ref<Collider>& ref : colliders) {
        Collider* c = ref.get();
        if (!c || !isLive(*c) || colliders_.count(c)) continue;
        attach(*c);
    }
    removeLeaving();
    rebuild_.takeInto(toBuild_);
    for (PhysicsBody* b : toBuild_)
        if (b->needsRebuild) rebuild(*b);
}

// ---- building bodies -----------------------------------------------------------------

void PhysicsWorld::rebuild(PhysicsBody& body) {
    body.needsRebuild = false;
    if (body.kind == BodyKind::Rigid)
        rebuildRigid(body);
    else
        rebuildSingle(body);
}

void PhysicsWorld::rebuildRigid(PhysicsBody& body) {
    Rigidbody& r = *body.rigidbody;
    btVector3 linear = toBt(PhysicsAccess::heldVelocity(r));
    btVector3 angular = toBt(PhysicsAccess::heldAngularVelocity(r));
    int activation = ACTIVE_TAG;
    if (body.object) {
        linear = body.object->getLinearVelocity();
        angular = body.object->getAngularVelocity();
        activation = body.object->getActivationState();
        removeFromWorld(body);
    }
    body.object.reset();
    body.shapes.clear();

    const Transform& anchor = r.transform();
    btTransform bodyPose = sh::poseOf(anchor);
    btTransform toBody = bodyPose.inverse();
    struct Part {
        Collider* collider;
        btCollisionShape* shape;
        btTransform local;
    };
    std::vector<Part> parts;
    for (Collider* c : body.colliders) {
        Vector3 center;
        bool hullOnly = !r.isKinematic();
        auto* mesh = componentAs<MeshCollider>(c);
        if (mesh && !mesh->convex() && hullOnly)
            Log::warning("MeshCollider on \"" + c->name() +
                         "\" is not convex but moves with a Rigidbody; its convex hull is used");
        btCollisionShape* shape = buildShape(*c, c->transform().lossyScale(), hullOnly, body.shapes, center);
        if (shape) parts.push_back({c, shape, toBody * colliderPose(*c, center)});
    }
    bool single = parts.size() == 1 && parts[0].local.getOrigin().length2() < 1e-12f &&
                  std::abs(parts[0].local.getRotation().w()) >= 1 - 1e-6f;
    std::vector<Collider*> order;
    if (single) {
        body.shapes.root = parts[0].shape;
        order.push_back(parts[0].collider);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (const Part& p : parts) {
            compound->addChildShape(p.local, p.shape);
            order.push_back(p.collider);
        }
        body.shapes.compound = compound.get();
        body.shapes.root = body.shapes.keep(std::move(compound));
    }
    // Colliders that built no shape stay registered but have no child index.
    for (Collider* c : body.colliders)
        if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    body.colliders = order;

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shapes.root);
    body.object = std::make_unique<btRigidBody>(info);
    body.object->setUserPointer(&body);
    body.object->setWorldTransform(bodyPose);
    body.object->setInterpolationWorldTransform(bodyPose);
    configureRigid(body);
    body.object->setLinearVelocity(linear);
    body.object->setAngularVelocity(angular);
    if (!body.object->isStaticOrKinematicObject()) body.object->forceActivationState(activation);
    body.object->setMotionState(&body.motion);
    body.pushed = anchor.localToWorld();
    addToWorld(body);
}

void PhysicsWorld::configureRigid(PhysicsBody& body) {
    Rigidbody& r = *body.rigidbody;
    btRigidBody& o = *body.object;
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // Mass first: Bullet marks a massless body static, and the flags below say what it is.
    if (r.isKinematic()) {
        o.setMassProps(0, btVector3(0, 0, 0));
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        float mass = std::max(r.mass(), 1e-4f);
        bool hasShape = !body.shapes.compound || body.shapes.compound->getNumChildShapes() > 0;
        if (hasShape)
            body.shapes.root->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass); // no collider: a small solid ball
        o.setMassProps(mass, inertia);
        o.setCollisionFlags(flags);
        if (o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
    }
    if (r.useGravity())
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(r.useGravity() ? dynamics_->getGravity() : btVector3(0, 0, 0));
    o.setDamping(damping(r.drag(), lastStep_), damping(r.angularDrag(), lastStep_));
    if (r.collisionDetection() == CollisionDetectionMode::Continuous) {
        // Swept once the body moves more than about its own half size in a step, with a
        // sphere that fits inside it.
        btVector3 lo, hi;
        body.shapes.root->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.001f);
        o.setCcdMotionThreshold(smallest);
        o.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        o.setCcdMotionThreshold(0);
        o.setCcdSweptSphereRadius(0);
    }
    o.updateInertiaTensor();
}

void PhysicsWorld::rebuildSingle(PhysicsBody& body) {
    removeFromWorld(body);
    body.object.reset();
    body.shapes.clear();
    Collider& c = *body.collider;
    Vector3 center;
    btCollisionShape* shape = buildShape(c, c.transform().lossyScale(), false, body.shapes, center);
    body.pushed = c.transform().localToWorld();
    if (!shape) return;
    body.shapes.root = shape;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    body.object = std::make_unique<btRigidBody>(info);
    body.object->setUserPointer(&body);
    btTransform pose = colliderPose(c, center);
    body.object->setWorldTransform(pose);
    body.object->setInterpolationWorldTransform(pose);
    int flags = body.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (body.kind == BodyKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    body.object->setCollisionFlags(flags);
    addToWorld(body);
}

void PhysicsWorld::addToWorld(PhysicsBody& body) {
    if (!body.object || body.object->isInWorld()) return;
    body.layer = body.anchor().layer();
    dynamics_->addRigidBody(body.object.get(), 1 << body.layer, layers_.mask(body.layer));
    if (body.kind == BodyKind::Rigid) {
        Rigidbody& r = *body.rigidbody;
        body.object->setGravity(r.useGravity() && !r.isKinematic() ? dynamics_->getGravity() : btVector3(0, 0, 0));
    }
}

void PhysicsWorld::removeFromWorld(PhysicsBody& body) {
    if (body.object && body.object->isInWorld()) dynamics_->removeRigidBody(body.object.get());
}

void PhysicsWorld::layersChanged() {
    for (PhysicsBody* b : all_.items()) {
        removeFromWorld(*b);
        addToWorld(*b);
    }
}

void PhysicsWorld::gravityChanged() {
    for (PhysicsBody* b : all_.items())
        if (b->isDynamic() && b->rigidbody->useGravity()) {
            b->object->setGravity(dynamics_->getGravity());
            b->object->activate(true);
        }
}

btRigidBody* PhysicsWorld::bodyFor(const Rigidbody& r) {
    flush();
    auto it = rigid_.find(&r);
    return it == rigid_.end() ? nullptr : it->second->object.get();
}

PhysicsBody* PhysicsWorld::holderOf(const Collider& c) {
    flush();
    auto it = colliders_.find(&c);
    return it == colliders_.end() ? nullptr : it->second.body;
}

void PhysicsWorld::placeController(PhysicsBody& body) {
    if (!body.object) return;
    auto& cc = static_cast<CharacterController&>(*body.collider);
    body.object->setWorldTransform(colliderPose(cc, cc.center()));
    dynamics_->updateSingleAabb(body.object.get());
    body.pushed = cc.transform().localToWorld();
}

// ---- the step ------------------------------------------------------------------------

btTransform PhysicsWorld::poseOf(const PhysicsBody& body) const {
    if (body.kind == BodyKind::Rigid) return sh::poseOf(body.rigidbody->transform());
    Vector3 center(0);
    if (auto* b = componentAs<BoxCollider>(body.collider))
        center = b->center();
    else if (auto* s = componentAs<SphereCollider>(body.collider))
        center = s->center();
    else if (auto* k = componentAs<CapsuleCollider>(body.collider))
        center = k->center();
    else if (auto* cc = componentAs<CharacterController>(body.collider))
        center = cc->center();
    return colliderPose(*body.collider, center);
}

void PhysicsWorld::pushTransforms() {
    moved_.takeInto(scratch_);
    for (PhysicsBody* b : scratch_) push(*b);
}

void PhysicsWorld::push(PhysicsBody& body) {
    GameObject& anchor = body.anchor();
    // Read first, whatever follows: the watch hears the next move only once this is fresh.
    const Matrix4& now = anchor.transform().localToWorld();
    if (!body.object) return;
    if (anchor.layer() != body.layer) {
        removeFromWorld(body);
        addToWorld(body);
    }
    if (now == body.pushed) return;
    if (glm::any(glm::greaterThan(glm::abs(scaleOf(now) - scaleOf(body.pushed)), Vector3(1e-5f)))) {
        rebuild(body); // sizes follow the scale
        return;
    }
    body.pushed = now;
    btTransform pose = poseOf(body);
    btRigidBody& o = *body.object;
    o.setWorldTransform(pose);
    if (body.isDynamic()) {
        // Teleported by game code: no sweep from where it was.
        o.setInterpolationWorldTransform(pose);
        o.activate(true);
    } else if (body.kind == BodyKind::Static) {
        dynamics_->updateSingleAabb(&o);
    }
}

void PhysicsWorld::writeBack() {
    awake_.takeInto(scratch_);
    for (PhysicsBody* b : scratch_) {
        if (!b->isDynamic() || !b->object->isActive()) continue;
        const btTransform& t = b->object->getWorldTransform();
        Transform& tr = b->rigidbody->transform();
        b->writingBack = true;
        tr.setPosition(toVec(t.getOrigin()));
        tr.setRotation(toQuat(t.getRotation()));
        b->writingBack = false;
        b->pushed = tr.localToWorld();
        noteSettling(*b);
    }
    settle();
}

// Bodies that may sleep sooner than Bullet's world-wide 2 s must earn it: lie quite still for
// the whole of their own time, and be held up all that while, their weight over the contacts
// under them. And while one is not held up and still turns, Bullet's own count is not let run
// either: a piece rocking on a rounded edge or tipping slowly over it turns slower than
// Bullet's limit and would otherwise be put to sleep mid-tip after 2 s.
constexpr float restingSpeed = 0.05f; // metres a second
constexpr float restingTurn = 0.1f;   // radians a second: a few degrees in half a second
constexpr float motionless = 0.05f;   // metres or radians a second: not tipping at all

void PhysicsWorld::noteSettling(PhysicsBody& body) {
    const btRigidBody& o = *body.object;
    const float wanted = std::max(body.rigidbody->stillBeforeSleep(), lastStep_);
    // A count that missed a step (the body slept, or was just made) starts again.
    if (body.restStep + 1 != steps_) {
        body.restingFor = 0;
        body.unheldSteps = 0;
    }
    body.restStep = steps_;
    if (wanted >= gDeactivationTime) return;
    // Bullet's count is nought when it moved faster than its own limits this step.
    if (o.getDeactivationTime() <= 0) {
        body.restingFor = 0;
        return;
    }
    body.settlingSlot = static_cast<int>(settling_.size());
    settling_.push_back(&body);
    if (holding_.size() < settling_.size()) holding_.resize(settling_.size());
    holding_[settling_.size() - 1].clear();
}

void PhysicsWorld::settle() {
    if (settling_.empty()) return;
    btDispatcher& dispatcher = *dynamics_->getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const PhysicsBody* a = bodyOf(manifold.getBody0());
        const PhysicsBody* b = bodyOf(manifold.getBody1());
        const bool onA = a && a->settlingSlot >= 0, onB = b && b->settlingSlot >= 0;
        // A trigger holds nothing up.
        if ((!onA && !onB) || !manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse())
            continue;
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            if (p.getDistance() > holdingDistance) continue;
            if (onA) holding_[static_cast<std::size_t>(a->settlingSlot)].push_back(p.getPositionWorldOnA());
            if (onB) holding_[static_cast<std::size_t>(b->settlingSlot)].push_back(p.getPositionWorldOnB());
        }
    }
    const btVector3 gravity = dynamics_->getGravity();
    for (std::size_t i = 0; i < settling_.size(); ++i) {
        PhysicsBody& body = *settling_[i];
        body.settlingSlot = -1;
        btRigidBody& o = *body.object;
        const float speed = o.getLinearVelocity().length(), turn = o.getAngularVelocity().length();
        // Bullet finds one new contact point a step and keeps four, so a body lying flat now and
        // then has all four to one side of its middle for a step; twice running, it is tipping.
        body.unheldSteps = heldUp(o.getCenterOfMassPosition(), holding_[i], gravity) ? 0 : body.unheldSteps + 1;
        if (body.unheldSteps >= 2) {
            body.restingFor = 0;
            // Bullet may have marked it ready to sleep at the end of this step already; that
            // mark would put it to sleep as the next step begins.
            if (speed > motionless || turn > motionless) o.activate(true);
            continue;
        }
        if (speed > restingSpeed || turn > restingTurn) {
            body.restingFor = 0;
            continue;
        }
        body.restingFor += lastStep_;
        if (body.restingFor + 1e-4f >= body.rigidbody->stillBeforeSleep())
            o.setDeactivationTime(std::max(o.getDeactivationTime(), gDeactivationTime));
    }
    settling_.clear();
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0) return;
    if (std::abs(dt - lastStep_) > 1e-6f) {
        lastStep_ = dt;
        for (PhysicsBody* b : all_.items())
            if (b->kind == BodyKind::Rigid && b->object) configureRigid(*b);
    }
    flush();
    pushTransforms();
    dynamics_->stepSimulation(dt, 0, dt);
    ++steps_;
    writeBack();
    contacts_.update();
    // Callbacks may have added or removed components; build them before anyone asks.
    flush();
}

} // namespace sh
