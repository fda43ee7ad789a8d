#pragma once
// Turns each pointer's presses, moves and releases over ray-cast objects into UI events. Every
// pointer (the mouse, each finger, a script's tap) has its own state, so two fingers on two
// controls never disturb each other.
#include "platform/engine/object.h"
#include "platform/ui/pointer_events.h"

#include <map>
#include <set>

namespace sh {

class PointerDispatch {
public:
    static constexpr float dragThreshold = 10; // pixels

    // `hit` is what the pointer is over now (null: nothing).
    void press(int id, Vector2 position, GameObject* hit);
    void move(int id, Vector2 position, GameObject* hit);
    void release(int id, Vector2 position, GameObject* hit, bool canceled);
    // Ends every pointer that is down but not in `alive` (a finger that vanished).
    void cancelMissing(const std::set<int>& alive);

    bool isDown(int id) const;
    const PointerEventData* data(int id) const {
        auto it = pointers_.find(id);
        return it == pointers_.end() ? nullptr : &it->second.data;
    }
    // What the pointer was over when last reported this frame.
    bool over(int id) const { return over_.count(id) > 0; }
    void beginFrame() { over_.clear(); }
    void markOver(int id, bool isOver) {
        if (isOver)
            over_.insert(id);
        else
            over_.erase(id);
    }

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press, drag, hover;
        bool down = false;
        bool clickable = false;
    };
    void hoverTo(Pointer& p, GameObject* hit);
    std::map<int, Pointer> pointers_;
    std::set<int> over_;
};

} // namespace sh
