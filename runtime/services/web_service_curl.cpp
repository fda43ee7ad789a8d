// Downloads natively: each on a detached thread of its own, through libcurl, opened when the
// first one starts (curl_library.h). The browser build has web_service_fetch.cpp instead.
#include "runtime/services/web_service.h"

#include "runtime/core/config.h"
#include "runtime/services/curl_library.h"
#include "runtime/services/service_clock.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace sh {
namespace {

// What libcurl's callbacks share with fetch. It lives on fetch's stack, which is enough because
// both callbacks run inside easyPerform.
struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never passes the cap: with 8 bytes held and a cap of
    // 10, a chunk of 3 is refused whole.
    if (t.body->size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t.body->append(data, n);
    return n;
}

// libcurl calls this during a transfer, and a nonzero answer aborts it. That is how the
// destructor's flag reaches a running download.
int keepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

} // namespace

// The flag goes up before the wait, so running transfers end early. The wait releases the mutex
// while it sleeps; the workers need it to queue their jobs and count themselves out.
WebService::~WebService() {
    stopping_ = true;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

std::shared_ptr<WebDownloadState> WebService::start(const std::string& url, WebBody body, double timeoutSeconds) {
    Job job = newJob(url, body, timeoutSeconds);
    // Taken now, because the job is moved away before the return.
    auto state = job.state;
    if (!webAddressAllowed(url)) {
        // Refused before any thread starts; the answer still lands a frame later like any other.
        job.error = "only http and https addresses are fetched";
        finish(std::move(job), true);
        return state;
    }
    {
        // Counted before the thread exists: a worker counting itself could come too late for a
        // destructor that already saw zero.
        std::lock_guard lock(mutex_);
        ++running_;
    }
    std::thread([this, job = std::move(job)]() mutable {
        fetch(job, stopping_);
        const bool failed = !job.error.empty();
        finish(std::move(job), failed);
        // Taken only after finish has released the same mutex, which cannot be locked twice.
        // Notifying under the lock keeps the destructor from destroying the members before this
        // worker is done with them.
        std::lock_guard lock(mutex_);
        --running_;
        idle_.notify_all();
    }).detach();
    return state;
}

// Works on its own job and the stop flag alone, so no lock is held during the transfer.
void WebService::fetch(Job& job, const std::atomic<bool>& stopping) {
    std::string why;
    const CurlLibrary* lib = curlLibrary(why);
    CURL* curl = lib ? lib->easyInit() : nullptr;
    if (!curl) {
        job.error = lib ? "no HTTP client" : "no HTTP client: " + why;
        return;
    }
    char errors[CURL_ERROR_SIZE] = {};
    Transfer transfer{&job.bytes, job.maxBytes, false, &stopping};
    lib->easySetopt(curl, CURLOPT_URL, job.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // webAddressAllowed saw only the first address; this list is for those a redirect leads to.
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.timeoutSeconds * 1000));
    // This goes by the size the server announces; collect counts what really arrives.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without this keepGoing would never run.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, keepGoing);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errors);
    lib->easySetopt(curl, CURLOPT_USERAGENT, "Shatterhouse");
    const CURLcode code = lib->easyPerform(curl);
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &job.status);
    lib->easyCleanup(curl);

    // Comes first because collect's refusal returns as a plain write error, which would hide the
    // real reason.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        job.error = "the body is larger than " + std::to_string(job.maxBytes) + " bytes";
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        job.error = "stopped";
    else if (code != CURLE_OK)
        job.error = errors[0] ? errors : lib->easyStrerror(code);
    else if (job.status >= 400)
        job.error = "the server answered " + std::to_string(job.status);
    // A 404 page arrives as a successful transfer, so its body is dropped here.
    if (!job.error.empty()) {
        job.bytes.clear();
        return;
    }
    // Decoding happens on the worker, sparing the main thread. The raw bytes are then dropped, so
    // a texture download delivers no text.
    if (job.body == WebBody::Texture) {
        std::string why;
        job.texture = decodePicture(job.bytes, addressForLog(job.url), why);
        job.bytes.clear();
        if (!job.texture) job.error = why;
    }
}

} // namespace sh
