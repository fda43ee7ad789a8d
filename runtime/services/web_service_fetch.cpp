// Downloads in the browser: emscripten's fetch (an XMLHttpRequest underneath) in place of
// libcurl's threads. Its callbacks run on the main thread between frames, so a finished
// download goes straight to the service's finished list and lands in the next frame, as the
// native one does. What the browser does its own way: it follows redirects itself, sends its
// own User-Agent, and hands over a cross-origin answer only when that server allows it (CORS).
#if defined(__EMSCRIPTEN__)

#include "runtime/services/web_service.h"

#include "platform/engine/log.h"
#include "runtime/core/config.h"
#include "runtime/services/service_clock.h"

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace sh {

// One download in flight; owned by the in-flight list until its answer, its abort or its
// service's end.
struct WebService::Pending {
    WebService* service;
    Job job;
    double startedMs;
    emscripten_fetch_t* fetch = nullptr;
    bool tooLarge = false;
};

namespace {

std::vector<WebService::Pending*>& inFlight() {
    static std::vector<WebService::Pending*> list;
    return list;
}

void forget(WebService::Pending* p) {
    auto& list = inFlight();
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

// Every callback goes through here; a request let go of has no owner left to tell.
void answer(emscripten_fetch_t* fetch) {
    if (auto* p = static_cast<WebService::Pending*>(fetch->userData)) p->service->answered(fetch);
}

// emscripten 3.1.6's emscripten_fetch_close frees the request but leaves its XMLHttpRequest
// running, whose handlers then write into the freed memory: a request still on its way is
// aborted first. The close itself calls onerror for a request not yet done, which finds no
// owner any more.
void letGo(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    if (fetch->readyState != 4) EM_ASM({ var xhr = Fetch.xhrs[$0 - 1]; if (xhr) xhr.abort(); }, fetch->id);
    emscripten_fetch_close(fetch);
}

void failureLine(const std::string& url, const std::string& error) {
    Log::warning("web: " + addressForLog(url) + ": " + error);
}

} // namespace

WebService::~WebService() {
    stopping_ = true;
    // Whatever is still on its way is dropped: its callbacks must never reach this service.
    auto list = inFlight();
    for (Pending* p : list)
        if (p->service == this) {
            forget(p);
            if (p->fetch) letGo(p->fetch);
            delete p;
        }
}

std::shared_ptr<WebDownloadState> WebService::start(const std::string& url, WebBody body, double timeoutSeconds) {
    Job job = newJob(url, body, timeoutSeconds);
    auto state = job.state;
    if (!webAddressAllowed(url)) {
        job.error = "only http and https addresses are fetched";
        failureLine(url, job.error);
        finish(std::move(job), true);
        return state;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Straight to the network into memory: emscripten's IndexedDB cache of downloads stays out.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned>(job.timeoutSeconds * 1000);
    attr.onsuccess = answer;
    attr.onerror = answer;
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        auto* p = static_cast<Pending*>(fetch->userData);
        if (!p) return;
        // The cap holds while the body is still coming: the size the server announced, or what
        // has arrived so far.
        const unsigned long long sofar = fetch->dataOffset + fetch->numBytes;
        if (fetch->totalBytes > p->job.maxBytes || sofar > p->job.maxBytes) {
            p->tooLarge = true;
            p->service->answered(fetch);
        }
    };
    auto* pending = new Pending{this, std::move(job), emscripten_get_now()};
    attr.userData = pending;
    inFlight().push_back(pending);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, pending->job.url.c_str());
    // A request the browser refuses at once has already been answered (and let go of) by now.
    if (fetch && std::find(inFlight().begin(), inFlight().end(), pending) != inFlight().end()) {
        pending->fetch = fetch;
    } else if (!fetch) {
        // Nothing started, so no callback will come.
        forget(pending);
        pending->job.error = "the browser refused to start the download";
        failureLine(pending->job.url, pending->job.error);
        finish(std::move(pending->job), true);
        delete pending;
    }
    return state;
}

void WebService::answered(emscripten_fetch_t* fetch) {
    auto* p = static_cast<Pending*>(fetch->userData);
    forget(p);
    Job& job = p->job;
    job.status = fetch->status == 0xffff ? 0 : fetch->status;
    const double elapsedMs = emscripten_get_now() - p->startedMs;
    if (p->tooLarge || fetch->numBytes > job.maxBytes) {
        job.error = "the body is larger than " + std::to_string(job.maxBytes) + " bytes";
    } else if (job.status >= 400) {
        job.error = "the server answered " + std::to_string(job.status);
    } else if (job.status < 200 || job.status >= 300) {
        // The browser tells a page nothing more about a request that got no answer it may read.
        job.error = elapsedMs >= job.timeoutSeconds * 1000 * 0.95
                        ? "no answer within " + std::to_string(static_cast<int>(job.timeoutSeconds)) + " s"
                        : "no answer the page may read: the network is down, or the server sends no CORS "
                          "header allowing this page (the browser blocks such answers)";
    } else {
        job.bytes.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (job.body == WebBody::Texture) {
            std::string why;
            job.texture = decodePicture(job.bytes, addressForLog(job.url), why);
            job.bytes.clear();
            if (!job.texture) job.error = why;
        }
    }
    letGo(fetch);
    const bool failed = !job.error.empty();
    if (failed) failureLine(job.url, job.error);
    finish(std::move(job), failed);
    delete p;
}

} // namespace sh

#endif
