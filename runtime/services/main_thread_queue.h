#pragma once
// Work handed back to the main thread: services post what must reach game code (completion
// callbacks, billing events) and it runs in a later frame, never inside the call that posted it.
#include "platform/engine/object.h"
#include "runtime/scene/world_module.h"

#include <functional>
#include <vector>

namespace sh {

class ServiceClock;
class World;

class MainThreadQueue : public WorldModule {
public:
    explicit MainThreadQueue(World&) {}

    void post(std::function<void()> task);
    // Runs what was posted before this call; tasks they post wait for the next frame.
    void runPosted();
    bool empty() const { return tasks_.empty(); }

    // Posts to the current world's queue. Without a world there is no later frame to wait
    // for, so the task runs at once.
    static void postToMainThread(std::function<void()> task);

private:
    std::vector<std::function<void()>> tasks_;
    Ref<ServiceClock> clock_;
};

} // namespace sh
