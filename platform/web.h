#pragma once
// Downloads of texts and pictures from the web. A download runs off the main thread and its
// result lands on the main thread in a later frame: poll it, or co_await it in a timed
// sequence. Only http and https addresses are fetched; a body is capped in size and a
// download in time (web.maxBytes, web.timeoutSeconds). A failed download keeps no body: its
// text is empty and its texture null.
#include "platform/engine/async_operation.h"
#include "platform/media/texture.h"

#include <memory>
#include <string>

namespace sh {

struct WebDownloadState : AsyncOperationState {
    long status = 0;   // the server's answer (200 ...); 0 when none came
    std::string error; // why it failed; empty on success
    std::string text;
    std::shared_ptr<Texture> texture;
};

class WebDownload {
public:
    WebDownload() = default;
    explicit WebDownload(std::shared_ptr<WebDownloadState> state) : state_(std::move(state)) {}

    // Starts fetching the body of `url` as text, or as a picture (PNG or JPEG).
    static WebDownload text(const std::string& url, double timeoutSeconds = 0);
    static WebDownload texture(const std::string& url);

    explicit operator bool() const { return state_ != nullptr; }
    bool isDone() const { return state_ && state_->done; }
    bool succeeded() const { return isDone() && !state_->failed; }
    long status() const { return state_ ? state_->status : 0; }
    const std::string& error() const { return state_ ? state_->error : empty(); }
    const std::string& bodyText() const { return state_ ? state_->text : empty(); }
    std::shared_ptr<Texture> bodyTexture() const { return state_ ? state_->texture : nullptr; }

    AsyncOperation operation() const { return AsyncOperation(state_); }
    SequenceWait operator co_await() const { return {SequenceWait::Kind::Operation, 0, state_}; }

private:
    static const std::string& empty() {
        static const std::string e;
        return e;
    }
    std::shared_ptr<WebDownloadState> state_;
};

// The address without its query and fragment, for log lines: a query may carry a key.
std::string addressForLog(const std::string& url);

} // namespace sh
