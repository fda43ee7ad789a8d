#include "runtime/settings/sync_coalescer.h"

#include <algorithm>

namespace sh {

std::uint64_t SyncCoalescer::start() {
    running_ = true;
    queued_ = false;
    runningUpTo_ = latest_;
    return runningUpTo_;
}

std::optional<std::uint64_t> SyncCoalescer::committed(std::uint64_t generation) {
    latest_ = std::max(latest_, generation);
    if (!running_) return start();
    // The running copy may have read the files before this commit: only a later one proves it.
    queued_ = true;
    return std::nullopt;
}

SyncCoalescer::Finished SyncCoalescer::finished(bool ok) {
    Finished result;
    if (running_) {
        running_ = false;
        if (ok) {
            durable_ = std::max(durable_, runningUpTo_);
            result.recovered = failing_;
            failing_ = false;
        } else {
            result.reportFailure = !failing_;
            failing_ = true;
        }
        if (queued_) result.start = start();
    }
    result.durable = durable_;
    return result;
}

} // namespace sh
