#pragma once
// An engine operation that completes over several frames (a scene load, a download):
// poll it each frame or co_await it in a timed sequence.
#include "platform/engine/sequence.h"

#include <memory>

namespace sh {

struct AsyncOperationState {
    float progress = 0.0f; // 0 to 1; reaches 1 when done
    bool done = false;
    bool failed = false;
};

class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<AsyncOperationState> state) : state_(std::move(state)) {}

    explicit operator bool() const { return state_ != nullptr; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool isDone() const { return state_ && state_->done; }
    bool failed() const { return state_ && state_->failed; }

    SequenceWait operator co_await() const { return {SequenceWait::Kind::Operation, 0, state_}; }

private:
    std::shared_ptr<AsyncOperationState> state_;
};

} // namespace sh
