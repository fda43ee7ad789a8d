#include "runtime/scene/asset_batch.h"

#include "platform/engine/assets.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sh {
namespace {

std::atomic<int> chosenWorkers{0};

} // namespace

int assetWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has one thread: a std::thread there fails when it starts.
    return 1;
#endif
    if (int n = chosenWorkers.load(); n > 0) return n;
    // The machine is shared with the renderer's driver threads and the rest of the system;
    // past a handful of threads the biggest recipe sets the pace anyway.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void setAssetWorkers(int workers) { chosenWorkers = std::max(workers, 0); }

std::vector<BuiltAsset> buildAssets(const std::vector<AssetRequest>& requests) {
    std::vector<BuiltAsset> results(requests.size());
    std::vector<std::size_t> todo;                    // the first request of each recipe
    std::vector<std::size_t> sameAs(requests.size()); // the request whose result each one shares
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        auto [it, added] = first.try_emplace(std::string(requests[i].kind) + '\n' + requests[i].recipe, i);
        sameAs[i] = it->second;
        if (added) todo.push_back(i);
    }
    const int threads = std::min<int>(assetWorkers(), static_cast<int>(todo.size()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t n; (n = next++) < todo.size();) {
            const std::size_t i = todo[n];
            results[i].asset = Assets::loadRaw(requests[i].kind, requests[i].recipe, results[i].why);
        }
    };
    {
        // Joined however this block is left, as std::jthread would (the browser's library has none).
        struct Pool {
            std::vector<std::thread> threads;
            ~Pool() {
                for (std::thread& t : threads) t.join();
            }
        } pool;
        for (int t = 1; t < threads; ++t) pool.threads.emplace_back(work);
        work();
    }
#if defined(__GLIBC__)
    // Each worker made its recipes in a heap of its own, and what they threw away stays mapped
    // there; handed back now, before the renderer's driver makes the first frame's buffers.
    if (threads > 1) malloc_trim(0);
#endif
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (sameAs[i] != i) results[i] = results[sameAs[i]];
    return results;
}

} // namespace sh
