/*
 * Keeps posted tasks in the world's queue and runs them in posting order from a service clock.
 */
#include "runtime/services/main_thread_queue.h"

#include "runtime/scene/world.h"
#include "runtime/services/service_clock.h"

#include <utility>

namespace sh {

void MainThreadQueue::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    // The clock is made by the first post, so an unused queue has none.
    if (!clock_) clock_ = makeServiceClock("MainThreadQueue", [this](float) { runPosted(); });
}

void MainThreadQueue::runPosted() {
    std::vector<std::function<void()>> due;
    // Swapping first lets a task post without changing the list being walked.
    due.swap(tasks_);
    for (auto& task : due)
        if (task) task();
}

void MainThreadQueue::postToMainThread(std::function<void()> task) {
    if (World* world = World::current())
        world->module<MainThreadQueue>().post(std::move(task));
    else if (task)
        task();
}

} // namespace sh
