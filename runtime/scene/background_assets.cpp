// The background worker: one thread, started on the first request, building recipes one after
// another so the frames never wait for them. At exit it is told to stop; a long build can see
// that through Assets::stopping() and give up, and recipes still queued are dropped.
#include "platform/engine/assets.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten/emscripten.h>
#define SH_ONE_THREAD 1
#endif

namespace sh {
namespace {

std::atomic<bool> stoppingNow{false};

struct Job {
    std::string kind;
    std::string recipe;
    std::shared_ptr<BackgroundAsset::State> state;
};

#if defined(SH_ONE_THREAD)

// The browser build has one thread, and a std::thread there throws when it starts. Each job is
// made after the frame that asked for it, from the browser's own event loop, one job a turn so
// the frames go on between them.
class Worker {
public:
    ~Worker() {
        stoppingNow = true;
        jobs_.clear();
    }

    void add(Job job) {
        jobs_.push_back(std::move(job));
        if (!scheduled_) schedule();
    }

private:
    void schedule() {
        scheduled_ = true;
        emscripten_async_call([](void* self) { static_cast<Worker*>(self)->runOne(); }, this, 0);
    }

    void runOne() {
        scheduled_ = false;
        if (stoppingNow || jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        job.state->asset = Assets::loadRaw(job.kind, job.recipe, job.state->why);
        job.state->done.store(true, std::memory_order_release);
        if (!jobs_.empty()) schedule();
    }

    std::deque<Job> jobs_;
    bool scheduled_ = false;
};

#else

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stoppingNow = true;
            jobs_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stoppingNow || !jobs_.empty(); });
                if (stoppingNow) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job.state->asset = Assets::loadRaw(job.kind, job.recipe, job.state->why);
            job.state->done.store(true, std::memory_order_release);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread thread_;
};

#endif

Worker& worker() {
    static Worker w;
    return w;
}

} // namespace

BackgroundAsset Assets::loadInBackground(std::string_view kind, std::string_view recipe) {
    auto state = std::make_shared<BackgroundAsset::State>();
    if (auto built = findBuilt(kind, recipe)) {
        state->asset = std::move(built);
        state->done.store(true, std::memory_order_release);
        return BackgroundAsset(std::move(state));
    }
    worker().add({std::string(kind), std::string(recipe), state});
    return BackgroundAsset(std::move(state));
}

bool Assets::stopping() { return stoppingNow.load(std::memory_order_relaxed); }

} // namespace sh
