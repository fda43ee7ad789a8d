#pragma once
// Delayed calls by method name, and timed sequences. Both run on game time (or, for
// realtime waits, the unscaled clock) and both check that their behaviour still exists.
#include "platform/engine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace sh {

struct Clock;

struct SequenceTask {
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr; // for matching only; never dereferenced without `owner`
    Sequence root;
    std::coroutine_handle<> resumePoint; // the innermost suspended sequence
    SequenceWait::Kind kind = SequenceWait::Kind::NextFrame;
    double until = 0;
    std::shared_ptr<AsyncOperationState> operation;
    long registeredFrame = 0;
    long registeredFixedStep = 0;
    bool running = false;
    bool resumeAgain = false; // a sequence inside it started or ended: resume at resumePoint now
    bool finished = false; // ran to its end
    bool killed = false;   // ended from outside; never resumed again
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    // Delayed calls.
    void invoke(Behaviour& target, const MethodInfo& method, double delay, double repeat);
    void cancel(const Behaviour& target, std::string_view method = {});
    bool isInvoking(const Behaviour& target, std::string_view method) const;
    void runDueCalls();

    // Sequences.
    void start(Behaviour& owner, Sequence sequence);
    void suspend(SequenceTask& task, const SequenceWait& wait, std::coroutine_handle<> at);
    void killAll(Behaviour& owner);
    void resumeDue();       // after update
    void resumeFixedStep(); // after each fixed step
    void clear();
    std::size_t sequenceCount() const {
        return static_cast<std::size_t>(
            std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root.valid(); }));
    }

private:
    struct DelayedCall {
        Ref<Behaviour> target;
        const Behaviour* targetRaw;
        const MethodInfo* method;
        double due;
        double repeat;
        std::uint64_t order;
        bool cancelled = false;
    };

    void resume(SequenceTask& task);
    void end(SequenceTask& task);
    void compactTasks();

    const Clock& clock_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
};

} // namespace sh
