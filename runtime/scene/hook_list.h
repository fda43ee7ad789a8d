#pragma once
// The behaviours one frame hook calls, in the order they went live. Removal leaves a hole
// that the next compaction closes, so a behaviour may disable itself or others mid-phase;
// ones that go live mid-phase are called from the next frame on.
#include "runtime/scene/engine_access.h"

#include <vector>

namespace sh {

class HookList {
public:
    explicit HookList(int hook) : hook_(hook) {}

    void add(Behaviour& b) {
        int& slot = EngineAccess::hookSlot(b, hook_);
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(&b);
    }
    void remove(Behaviour& b) {
        int& slot = EngineAccess::hookSlot(b, hook_);
        if (slot < 0) return;
        items_[slot] = nullptr;
        slot = -1;
        ++holes_;
    }
    template <class F>
    void forEach(F&& call) {
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Behaviour* b = items_[i]) call(*b);
        compact();
    }
    std::size_t size() const { return items_.size() - holes_; }

private:
    void compact() {
        if (holes_ == 0) return;
        std::size_t out = 0;
        for (Behaviour* b : items_) {
            if (!b) continue;
            EngineAccess::hookSlot(*b, hook_) = static_cast<int>(out);
            items_[out++] = b;
        }
        items_.resize(out);
        holes_ = 0;
    }

    int hook_;
    std::vector<Behaviour*> items_;
    std::size_t holes_ = 0;
};

} // namespace sh
