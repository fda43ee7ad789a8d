#pragma once
// Runs a check as an ordinary user. File modes mean nothing to root, and CI runs the tests as
// root, so a check about a file the player may not read or write drops to "nobody" in a forked
// child first. The child reports back what went wrong, empty when all held.
#include <sys/types.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sh::test {

constexpr uid_t nobody = 65534;

// Hands `path` to the user the check will run as (nothing to do when that is us already).
inline void giveToCheckUser(const std::filesystem::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), nobody, nobody) != 0) {
        // Left as it is: the check then fails and says what it could not do.
    }
}

// The child's report, or nullopt when the child could not become an ordinary user (a root
// without the right to change its user).
inline std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::string("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0) return std::string("cannot fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(77);
        const std::string report = check();
        const ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return report + " (the check's process did not finish)";
    return report;
}

} // namespace sh::test
