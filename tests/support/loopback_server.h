#pragma once
// A web server on 127.0.0.1 for download tests: routes are added before start(), requests are
// served on the server's own threads, and every handler that waits can be cut short by stop().
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sh::testing {

class LoopbackServer {
public:
    ~LoopbackServer() { stop(); }

    httplib::Server& routes() { return server_; }
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait in the backlog until the loop accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that is running: wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Waits in a handler, up to `seconds` or until the server stops.
    void pause(double seconds) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // The query of every request, as the server received it.
    void record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        httplib::Params params = request.params;
        queries_.push_back(params);
    }
    std::vector<httplib::Params> queries() const {
        std::lock_guard lock(mutex_);
        return queries_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<httplib::Params> queries_;
};

} // namespace sh::testing
