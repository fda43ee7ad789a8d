/*
 * Holds the part of a download that both ways of fetching share. WebDownload's calls find the
 * world's service and start a job there; newJob fixes its limits and sees that the clock runs, the
 * fetching code fills in the result, and finish queues the job under the mutex. The clock then has
 * deliver empty that queue into the states the callers already hold. Once a job has started,
 * deliver alone writes its state, which therefore needs no lock.
 */
#include "runtime/services/web_service.h"

#include "runtime/core/config.h"
#include "runtime/scene/world.h"
#include "runtime/services/service_clock.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace sh {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

WebLimits WebLimits::fromConfig() {
    WebLimits limits;
    // Read within a range, so the figure always converts: a byte count beyond any size_t, or a
    // wait beyond curl's milliseconds, is a typo that keeps the default.
    limits.maxBytes = static_cast<std::size_t>(
        Config::getNumber("web.maxBytes", double(limits.maxBytes), 1, double(maxWebBytes)));
    // Zero passes the range but is not taken, so a setting of 0 leaves the 10 second default.
    const double seconds = Config::getNumber("web.timeoutSeconds", limits.timeoutSeconds, 0, maxServiceSeconds);
    if (seconds > 0) limits.timeoutSeconds = seconds;
    return limits;
}

bool webAddressAllowed(const std::string& url) {
    const std::string l = lower(url.substr(0, 8));
    std::size_t hostAt = 0;
    if (l.rfind("http://", 0) == 0)
        hostAt = 7;
    else if (l.rfind("https://", 0) == 0)
        hostAt = 8;
    else
        return false;
    if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
    // Control characters and spaces never belong in an address we were given.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string addressForLog(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    // A user and password before the host stay out of the log as well.
    const std::size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const std::size_t hostStart = scheme + 3;
        const std::size_t pathStart = out.find('/', hostStart);
        // The search runs backwards from the path, so an @ further on stays: after the scheme,
        // u:p@h/a@b becomes h/a@b.
        const std::size_t at = out.rfind('@', pathStart == std::string::npos ? out.size() : pathStart);
        if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    }
    return out;
}

// Reads the config anew for each download, so a changed limit applies from the next one on.
WebService::Job WebService::newJob(const std::string& url, WebBody body, double timeoutSeconds) {
    const WebLimits limits = WebLimits::fromConfig();
    Job job;
    job.url = url;
    job.body = body;
    // A caller's wait is capped like a setting's, so it always fits curl's milliseconds.
    job.timeoutSeconds = timeoutSeconds > 0 ? std::min(timeoutSeconds, maxServiceSeconds) : limits.timeoutSeconds;
    job.maxBytes = limits.maxBytes;
    job.state = std::make_shared<WebDownloadState>();
    // Made with the first download and kept for the later ones.
    if (!clock_) clock_ = makeServiceClock("WebService", [this](float) { deliver(); });
    return job;
}

// Native workers call this, so it touches the queue and leaves the job's state to deliver.
void WebService::finish(Job job, bool failed) {
    if (failed) {
        job.bytes.clear();
        job.texture.reset();
    }
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(job));
}

void WebService::deliver() {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; a job finished after this waits for the next call.
        done.swap(finished_);
    }
    for (Job& job : done) {
        WebDownloadState& s = *job.state;
        s.status = job.status;
        // The error text alone marks a failure here, so a failing job must carry one.
        s.failed = !job.error.empty();
        s.error = job.error;
        s.text = std::move(job.bytes);
        s.texture = std::move(job.texture);
        s.progress = 1;
        s.done = true;
    }
}

WebDownload WebDownload::text(const std::string& url, double timeoutSeconds) {
    World* world = requireWorld("a web download");
    if (!world) {
        // No service will ever deliver this state, so it is handed back already done.
        auto state = std::make_shared<WebDownloadState>();
        state->failed = state->done = true;
        state->error = "no world to download in";
        return WebDownload(state);
    }
    return WebDownload(world->module<WebService>().start(url, WebBody::Text, timeoutSeconds));
}

WebDownload WebDownload::texture(const std::string& url) {
    World* world = requireWorld("a web download");
    if (!world) {
        auto state = std::make_shared<WebDownloadState>();
        state->failed = state->done = true;
        state->error = "no world to download in";
        return WebDownload(state);
    }
    return WebDownload(world->module<WebService>().start(url, WebBody::Texture, 0));
}

} // namespace sh
