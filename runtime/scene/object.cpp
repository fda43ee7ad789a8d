// Objects: the slot table behind every handle, and the calls every object answers.
// Slots are reused; a slot's generation moves on each time its object goes, so stale
// handles never resolve to a newcomer.
#include "platform/engine/object.h"

#include "runtime/scene/world.h"

#include <vector>

namespace sh {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero handle is always null
    std::vector<std::uint32_t> free;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

} // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
}

Object* resolveObject(ObjectHandle handle) {
    auto& t = table();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

void Object::destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (World* world = requireWorld("destroy")) world->queueDestroy(*object, delaySeconds);
}

void Object::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (World* world = requireWorld("dontDestroyOnLoad")) world->dontDestroyOnLoad(*object);
}

} // namespace sh
