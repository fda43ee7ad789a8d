// The coroutine side of timed sequences: how a sequence suspends into the scheduler, how an
// awaited sequence hands control back, and what an escaped exception does.
#include "platform/engine/sequence.h"

#include "runtime/scene/world.h"

#include <exception>

namespace sh {

// A sequence starting or ending inside another does not resume the next one itself: it names
// it as the task's resume point and the scheduler resumes it as soon as control is back there
// (Scheduler::resume). Handing over by returning the next handle would need guaranteed tail
// calls, which WebAssembly has only in the newest browsers.
void Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (!p.task || p.task->killed) return;
    if (p.continuation) {
        // The awaiting sequence goes on where it left off.
        p.task->resumePoint = p.continuation;
        p.task->resumeAgain = true;
        return;
    }
    p.task->finished = true;
}

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("a timed sequence stopped on an error: " + what);
    if (task) task->killed = true;
}

void Sequence::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.continuation = awaiting;
    if (!child.task) {
        Log::error("a sequence awaited another without being started on a behaviour; neither will run on");
        return;
    }
    child.task->resumePoint = handle_;
    child.task->resumeAgain = true;
}

void SequenceWait::await_suspend(Sequence::Handle h) const {
    SequenceTask* task = h.promise().task;
    World* world = World::current();
    if (!task || !world) {
        // Awaited outside a started sequence: nothing will ever resume it.
        Log::error("a sequence waited without being started on a behaviour; it will not resume");
        return;
    }
    world->scheduler.suspend(*task, *this, h);
}

} // namespace sh
