/*
 * Passes a component's questions and messages on to its game object, and a behaviour's timers and
 * sequences to the world's scheduler. Starting work goes through requireWorld and stops when that
 * gives null; cancelling and asking use World::current and quietly do nothing, or answer false,
 * without a world. Methods given by name to the invoke calls are first resolved through the
 * behaviour's type information.
 */
#include "platform/engine/component.h"

#include "platform/engine/reflection.h"
#include "runtime/scene/world.h"

namespace sh {

// The forwards from here on use gameObject_ unchecked, so the component must already belong to an
// object.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(std::string_view tag) const { return gameObject_->compareTag(tag); }

void Component::sendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    gameObject_->sendMessage(method, arg, requireReceiver);
}
void Component::sendMessageUpwards(std::string_view method, const Value& arg, bool requireReceiver) const {
    gameObject_->sendMessageUpwards(method, arg, requireReceiver);
}
void Component::broadcastMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    gameObject_->broadcastMessage(method, arg, requireReceiver);
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again must not tell the world of a change.
    if (enabled_ == enabled) return;
    // Stored before the world is told, so code run by that call already sees the new state.
    enabled_ = enabled;
    if (World* world = World::current()) world->behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

namespace {

// Null after one log line when the type is unregistered or lacks the method; `what` names the
// calling function in that line.
const MethodInfo* methodFor(const Behaviour& b, std::string_view method, const char* what) {
    const TypeInfo* type = b.type();
    const MethodInfo* m = type ? type->findMethod(method) : nullptr;
    if (!m)
        Log::error(std::string(what) + ": \"" + (type ? type->name : std::string("an unregistered type")) + "\" on \"" +
                   b.name() + "\" has no method \"" + std::string(method) + "\"");
    return m;
}

} // namespace

void Behaviour::invoke(std::string_view method, float delaySeconds) {
    World* world = requireWorld("invoke");
    if (const MethodInfo* m = world ? methodFor(*this, method, "invoke") : nullptr)
        world->scheduler.invoke(*this, *m, delaySeconds, 0);
}

// A repeat time of 0 is what invoke passes for a single call, so it is refused here along with
// negative times.
void Behaviour::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    World* world = requireWorld("invokeRepeating");
    if (!world) return;
    if (repeatSeconds <= 0) {
        Log::error("invokeRepeating \"" + std::string(method) + "\" on \"" + name() +
                   "\": the repeat time must be above 0");
        return;
    }
    if (const MethodInfo* m = methodFor(*this, method, "invokeRepeating"))
        world->scheduler.invoke(*this, *m, delaySeconds, repeatSeconds);
}

void Behaviour::cancelInvoke() {
    if (World* world = World::current()) world->scheduler.cancel(*this);
}

void Behaviour::cancelInvoke(std::string_view method) {
    // An empty name cancels nothing; dropping all of them takes the overload without a name.
    if (method.empty()) return;
    if (World* world = World::current()) world->scheduler.cancel(*this, method);
}

bool Behaviour::isInvoking(std::string_view method) const {
    World* world = World::current();
    return world && world->scheduler.isInvoking(*this, method);
}

void Behaviour::startSequence(Sequence sequence) {
    World* world = requireWorld("startSequence");
    if (!world) return;
    // Only the object's activity counts: a disabled behaviour on an active object can still start
    // a sequence.
    if (!gameObject().activeInHierarchy()) {
        Log::error("cannot start a sequence on \"" + name() + "\": the object is inactive");
        return;
    }
    world->scheduler.start(*this, std::move(sequence));
}

void Behaviour::stopAllSequences() {
    if (World* world = World::current()) world->scheduler.killAll(*this);
}

} // namespace sh
