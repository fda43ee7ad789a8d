#pragma once
// Timed sequences: member functions returning Sequence that co_await the engine's waits.
//
//   Sequence Door::swing(float angle) {      // arguments by value: the frame outlives the call
//       co_await wait(0.5f);                  // game time; stands still at time scale 0
//       co_await nextFrame();
//       co_await openSlowly(angle);           // a sequence may await another
//   }
//   startSequence(swing(90));
//
// Started sequences belong to their behaviour's object: deactivating or destroying it ends
// them for good, without running another step. Never start one from a lambda with captures.
#include <coroutine>
#include <memory>
#include <utility>

namespace sh {

struct SequenceTask; // the engine's bookkeeping for one started sequence
struct AsyncOperationState;

class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation; // the sequence awaiting this one, if any

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence runs it inside the awaiting one, which resumes when it ends. The
    // engine's scheduler does the handing over, from its own loop, so the stack stays flat
    // however deep sequences nest.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended sequence waits for; the engine resumes it when that has happened.
struct SequenceWait {
    enum class Kind { GameTime, Realtime, NextFrame, NextFixedStep, Operation } kind;
    double seconds = 0;
    std::shared_ptr<AsyncOperationState> operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline SequenceWait wait(float seconds) { return {SequenceWait::Kind::GameTime, seconds, {}}; }
inline SequenceWait waitRealtime(float seconds) { return {SequenceWait::Kind::Realtime, seconds, {}}; }
inline SequenceWait nextFrame() { return {SequenceWait::Kind::NextFrame, 0, {}}; }
inline SequenceWait nextFixedStep() { return {SequenceWait::Kind::NextFixedStep, 0, {}}; }

} // namespace sh
