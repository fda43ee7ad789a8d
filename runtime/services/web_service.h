#pragma once
// The world's downloads: natively each runs on a worker thread of its own through libcurl
// (web_service_curl.cpp), in the browser through its fetch (web_service_fetch.cpp); the result
// is handed to its WebDownloadState on the main thread, in the frame after it finished.
// Addresses other than http and https are refused before anything is fetched; bodies over
// web.maxBytes and downloads over web.timeoutSeconds fail. Tearing the world down stops what
// is still running and waits for its threads. Callers log failures as they see fit.
#include "platform/engine/object.h"
#include "platform/web.h"
#include "runtime/scene/world_module.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#if defined(__EMSCRIPTEN__)
struct emscripten_fetch_t;
#endif

namespace sh {

class ServiceClock;
class World;

enum class WebBody { Text, Texture };

// The largest body web.maxBytes may allow: far beyond any sheet or picture the game fetches.
constexpr std::size_t maxWebBytes = std::size_t(1) << 30;

struct WebLimits {
    std::size_t maxBytes = 4u << 20;
    double timeoutSeconds = 10;
    static WebLimits fromConfig();
};

// True for an absolute http:// or https:// address with a host.
bool webAddressAllowed(const std::string& url);

class WebService : public WorldModule {
public:
    explicit WebService(World&) {}
    ~WebService() override;

    // `timeoutSeconds` 0 takes web.timeoutSeconds.
    std::shared_ptr<WebDownloadState> start(const std::string& url, WebBody body, double timeoutSeconds);
    // Hands finished downloads to their states; the service clock does this once a frame.
    void deliver();
#if defined(__EMSCRIPTEN__)
    struct Pending;
    // The browser's answer to a download (or the cap stopping it): its job is finished.
    void answered(emscripten_fetch_t* fetch);
#endif

private:
    struct Job {
        std::string url;
        WebBody body = WebBody::Text;
        double timeoutSeconds = 0;
        std::size_t maxBytes = 0;
        std::shared_ptr<WebDownloadState> state;
        long status = 0;
        std::string error;
        std::string bytes;
        std::shared_ptr<Texture> texture;
    };
    // A download's job with its limits from the config, its state new, and the clock that
    // delivers it running; both ways of fetching start from here.
    Job newJob(const std::string& url, WebBody body, double timeoutSeconds);
    static void fetch(Job& job, const std::atomic<bool>& stopping);
    void finish(Job job, bool failed);

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Job> finished_;
    std::size_t running_ = 0; // worker threads not yet done with this service
    std::atomic<bool> stopping_{false};
    Ref<ServiceClock> clock_;
};

// PNG or JPEG bytes as an RGBA8 texture; null, with `why`, for anything else.
std::shared_ptr<Texture> decodePicture(const std::string& bytes, const std::string& name, std::string& why);

} // namespace sh
