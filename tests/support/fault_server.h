#pragma once
// A bare HTTP server on 127.0.0.1 that misbehaves on purpose: each path has a reply written
// straight to the socket, so a test can hold a request, send half a body and reset the
// connection, trickle bytes or never answer at all. Every connection is served on a thread of
// its own; stop() ends every wait and joins them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sh::testing {

class FaultServer {
public:
    // Writes the answer to `fd`; the server closes the connection afterwards.
    using Reply = std::function<void(int fd)>;

    ~FaultServer() { stop(); }

    void on(const std::string& path, Reply reply) { replies_[path] = std::move(reply); }

    void start() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t size = sizeof at;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
        ::listen(listener_, 16);
        acceptor_ = std::thread([this] { acceptAll(); });
    }
    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        changed_.notify_all();
        if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
        if (listener_ >= 0) ::close(listener_);
        std::vector<std::thread> served;
        {
            std::lock_guard lock(mutex_);
            served.swap(served_);
        }
        for (std::thread& t : served) t.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Requests whose head has arrived, so far.
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Lets held replies go on.
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    // For replies: waits for release(); false when the server stops first.
    bool held() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return released_ || stopping_; });
        return !stopping_;
    }
    // For replies: waits up to `seconds`; false when the server stops first.
    bool pause(double seconds) {
        std::unique_lock lock(mutex_);
        return !changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
    }
    void waitForStop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_; });
    }
    static bool send(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    static std::string head(int status, const char* reason, const std::string& headers) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + headers + "Connection: close\r\n\r\n";
    }
    // Closes with a reset rather than an orderly end: what a dropped connection looks like.
    static void reset(int fd) {
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }

private:
    void acceptAll() {
        for (;;) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(fd);
                return;
            }
            served_.emplace_back([this, fd] { serve(fd); });
        }
    }
    void serve(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // "GET /path?query HTTP/1.1": the path picks the reply.
        const std::size_t from = request.find(' ') + 1;
        std::string path = request.substr(from, request.find_first_of(" ?", from) - from);
        {
            std::lock_guard lock(mutex_);
            ++requests_;
        }
        auto it = replies_.find(path);
        if (it != replies_.end())
            it->second(fd);
        else
            send(fd, head(404, "Not Found", "Content-Length: 0\r\n"));
        ::close(fd);
    }

    std::map<std::string, Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> served_;
    bool stopping_ = false;
    bool released_ = false;
    int requests_ = 0;
};

} // namespace sh::testing
