#pragma once
// When a saved write may be called saved. The store numbers its committed writes (generations
// 1, 2, 3...); committed is not always durable: in the browser the data folder lives in memory
// and reaches IndexedDB only when a copy of the folder, started after the commit, has finished.
// The store tells its hook each generation it commits; the hook answers, then or later, how far
// everything is durable. Natively the fsync'd commit is the durable one, so the answer is
// immediate. Main thread only (the browser has no other).
#include <algorithm>
#include <cstdint>
#include <memory>

namespace sh {

// The store's two counters. Durable never goes back and never passes committed: a hook that
// answers past the last commit cannot make a write saved before it was made.
class SaveGenerations {
public:
    std::uint64_t committed() const { return committed_; }
    std::uint64_t durable() const { return durable_; }
    std::uint64_t commit() { return ++committed_; }
    void durableUpTo(std::uint64_t generation) { durable_ = std::max(durable_, std::min(generation, committed_)); }

private:
    std::uint64_t committed_ = 0;
    std::uint64_t durable_ = 0;
};

class DurabilityHook {
public:
    virtual ~DurabilityHook() = default;
    // `generation` has just committed, every earlier one before it.
    virtual void committed(std::uint64_t generation) = 0;

protected:
    // Everything up to `generation` now outlives the process (or the tab).
    void durableUpTo(std::uint64_t generation) {
        if (generations_) generations_->durableUpTo(generation);
    }

private:
    friend class SettingsStore;
    SaveGenerations* generations_ = nullptr; // the owning store's, set when it takes the hook
};

// The fsync'd commit is already on the disk.
class ImmediateDurability final : public DurabilityHook {
public:
    void committed(std::uint64_t generation) override { durableUpTo(generation); }
};

// What a store with a file gets on this platform: immediate natively, a synced copy of the
// data folder in the browser (idbfs_sync.cpp).
std::unique_ptr<DurabilityHook> platformDurabilityHook();

} // namespace sh
