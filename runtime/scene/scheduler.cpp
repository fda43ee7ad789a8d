#include "runtime/scene/scheduler.h"

#include "runtime/scene/clock.h"
#include "runtime/scene/engine_access.h"

#include <algorithm>

namespace sh {
namespace {
// Delays arrive as floats (0.1f is 0.10000000149 s) and frame times add up with rounding
// error; a call due at 0.1 s must still run on the frame whose clock reads 0.1 s. A tenth of
// a millisecond is far below any frame.
constexpr double slack = 1e-4;
} // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    calls_.clear();
    // Destroying a frame may run destructors of its locals; take the list first so nothing
    // they do can reach a half-cleared scheduler.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks)
        if (t->root.valid())
            if (Behaviour* b = t->owner.get()) --EngineAccess::sequenceCount(*b);
}

// ---- delayed calls --------------------------------------------------------------------

void Scheduler::invoke(Behaviour& target, const MethodInfo& method, double delay, double repeat) {
    calls_.push_back(
        {Ref<Behaviour>(&target), &target, &method, clock_.time + std::max(0.0, delay), repeat, nextOrder_++});
}

void Scheduler::cancel(const Behaviour& target, std::string_view method) {
    for (auto& c : calls_)
        if (c.targetRaw == &target && (method.empty() || c.method->name == method)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.targetRaw == &target && c.target && c.method->name == method;
    });
}

void Scheduler::runDueCalls() {
    // Only calls requested before this pass run in it: a call that asks again with no delay
    // runs next frame instead of spinning here.
    const std::uint64_t passStart = nextOrder_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].order < passStart && calls_[i].due <= clock_.time + slack)
            due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = calls_[a];
        const auto& y = calls_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Calls may add calls, so refer by index and copy what the call needs first.
    for (std::size_t i : due) {
        if (calls_[i].cancelled) continue;
        Behaviour* target = calls_[i].target.get();
        const MethodInfo* method = calls_[i].method;
        if (calls_[i].repeat > 0 && target) {
            calls_[i].due += calls_[i].repeat;
            calls_[i].order = nextOrder_++;
        } else {
            calls_[i].cancelled = true;
        }
        if (!target) continue; // its component was destroyed: the call is dropped
        std::string why;
        if (!callMethod(*target, *method, {}, why)) Log::error(why);
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.target; });
}

// ---- sequences ------------------------------------------------------------------------

void Scheduler::start(Behaviour& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return;
    auto task = std::make_unique<SequenceTask>();
    task->owner = &owner;
    task->ownerRaw = &owner;
    task->resumePoint = sequence.handle();
    sequence.handle().promise().task = task.get();
    task->root = std::move(sequence);
    ++EngineAccess::sequenceCount(owner);
    SequenceTask& t = *task;
    tasks_.push_back(std::move(task));
    resume(t);
}

void Scheduler::suspend(SequenceTask& task, const SequenceWait& wait, std::coroutine_handle<> at) {
    task.kind = wait.kind;
    task.resumePoint = at;
    task.operation = wait.operation;
    task.registeredFrame = clock_.frameCount;
    task.registeredFixedStep = clock_.fixedStepCount;
    switch (wait.kind) {
    case SequenceWait::Kind::GameTime:
        task.until = clock_.time + wait.seconds;
        break;
    case SequenceWait::Kind::Realtime:
        task.until = clock_.unscaledTime + wait.seconds;
        break;
    default:
        task.until = 0;
        break;
    }
}

void Scheduler::resume(SequenceTask& task) {
    task.running = true;
    // One awaited sequence after another, from here rather than each from the last, so a chain
    // of them finishing in one frame never deepens the stack.
    do {
        task.resumeAgain = false;
        task.resumePoint.resume();
    } while (task.resumeAgain && !task.killed);
    task.running = false;
    if (task.finished || task.killed) end(task);
}

void Scheduler::end(SequenceTask& task) {
    if (!task.root.valid()) return;
    task.killed = true;
    if (Behaviour* b = task.owner.get()) --EngineAccess::sequenceCount(*b);
    task.ownerRaw = nullptr;
    Sequence dying = std::move(task.root); // frame destroyed here, after the flags are set
}

void Scheduler::killAll(Behaviour& owner) {
    if (EngineAccess::sequenceCount(owner) == 0) return;
    // By index: destroying a frame runs its locals' destructors, which may start sequences.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.ownerRaw != &owner || !t.root.valid() || t.killed) continue;
        if (t.running)
            t.killed = true; // it stops at its next wait, in resume()
        else
            end(t);
    }
}

void Scheduler::resumeDue() {
    std::vector<SequenceTask*> due;
    for (auto& t : tasks_) {
        if (t->killed || t->running || !t->root.valid()) continue;
        bool ready = false;
        switch (t->kind) {
        case SequenceWait::Kind::NextFrame:
            ready = clock_.frameCount > t->registeredFrame;
            break;
        case SequenceWait::Kind::GameTime:
            ready = clock_.time + slack >= t->until;
            break;
        case SequenceWait::Kind::Realtime:
            ready = clock_.unscaledTime + slack >= t->until;
            break;
        case SequenceWait::Kind::Operation:
            ready = !t->operation || t->operation->done;
            break;
        case SequenceWait::Kind::NextFixedStep:
            break;
        }
        if (ready) due.push_back(t.get());
    }
    for (SequenceTask* t : due)
        if (!t->killed && t->root.valid()) resume(*t);
    compactTasks();
}

void Scheduler::resumeFixedStep() {
    std::vector<SequenceTask*> due;
    for (auto& t : tasks_)
        if (!t->killed && !t->running && t->root.valid() && t->kind == SequenceWait::Kind::NextFixedStep &&
            clock_.fixedStepCount > t->registeredFixedStep)
            due.push_back(t.get());
    for (SequenceTask* t : due)
        if (!t->killed && t->root.valid()) resume(*t);
    compactTasks();
}

void Scheduler::compactTasks() {
    std::erase_if(tasks_, [](const std::unique_ptr<SequenceTask>& t) { return !t->root.valid() && !t->running; });
}

} // namespace sh
