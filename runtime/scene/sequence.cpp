// The coroutine side of timed sequences: how a sequence suspends into the scheduler, how an
// awaited sequence hands control back, and what an escaped exception does.
#include "platform/engine/sequence.h"

#include "runtime/scene/world.h"

#include <exception>

namespace sh {

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.task && p.task->killed) return std::noop_coroutine();
    if (p.continuation) {
        // The awaiting sequence goes on where it left off.
        if (p.task) p.task->resumePoint = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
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

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.continuation = awaiting;
    if (child.task) child.task->resumePoint = handle_;
    return handle_;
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
