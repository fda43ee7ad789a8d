#pragma once
// The bookkeeping behind copying the data folder to the browser's storage after each committed
// write. A copy takes many frames and a burst of writes commits several per frame, so at most
// one copy runs and at most one waits; the waiting one starts when the running one ends and
// carries every write committed by then. A copy proves durable only the writes committed before
// it started. A failed copy proves nothing; it is said once per run of failures and tried again
// on the next commit (a copy waiting counts as one). Plain C++ so it is tested off the browser.
#include <cstdint>
#include <optional>

namespace sh {

class SyncCoalescer {
public:
    struct Finished {
        std::uint64_t durable = 0;          // everything up to here is durable
        std::optional<std::uint64_t> start; // start a copy now, covering up to this generation
        bool reportFailure = false;         // the first failure since the last success
        bool recovered = false;             // a success after failures that were reported
    };

    // `generation` committed. Returns the generation a copy should start with now, if one should.
    std::optional<std::uint64_t> committed(std::uint64_t generation);
    // The running copy called back. A call with none running is ignored.
    Finished finished(bool ok);

    std::uint64_t durable() const { return durable_; }
    bool running() const { return running_; }
    bool queued() const { return queued_; }
    // The generation the running copy started with.
    std::uint64_t runningUpTo() const { return runningUpTo_; }

private:
    std::uint64_t start();

    std::uint64_t latest_ = 0;
    std::uint64_t runningUpTo_ = 0;
    std::uint64_t durable_ = 0;
    bool running_ = false;
    bool queued_ = false;
    bool failing_ = false;
};

} // namespace sh
