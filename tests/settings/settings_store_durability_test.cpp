// Once a set call returns the value is on disk: a child process writes keys one by one and
// acknowledges each over a pipe, gets SIGKILLed at a random moment, and every acknowledged
// write must be there when the parent reopens the store.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace sh {
namespace {

std::string keyFor(int round, int index) { return "round" + std::to_string(round) + ".key" + std::to_string(index); }
int intFor(int round, int index) { return round * 100000 + index; }
float floatFor(int round, int index) { return float(intFor(round, index)) + 0.5f; }
std::string textFor(int round, int index) { return "value " + std::to_string(intFor(round, index)); }

// Cycles through the three types so each write path is covered.
void writeEntry(SettingsStore& store, int round, int index) {
    const std::string key = keyFor(round, index);
    switch (index % 3) {
    case 0:
        store.setInt(key, intFor(round, index));
        break;
    case 1:
        store.setFloat(key, floatFor(round, index));
        break;
    default:
        store.setString(key, textFor(round, index));
        break;
    }
}

bool holdsEntry(const SettingsStore& store, int round, int index) {
    const std::string key = keyFor(round, index);
    switch (index % 3) {
    case 0:
        return store.getInt(key, -1) == intFor(round, index);
    case 1:
        return store.getFloat(key, -1.0f) == floatFor(round, index);
    default:
        return store.getString(key) == textFor(round, index);
    }
}

// Child side: only the store, the pipe and _exit, which is what is safe after fork.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int round, int ackFd) {
    auto store = SettingsStore::open(dir);
    for (int index = 0; index < 1'000'000; ++index) {
        writeEntry(*store, round, index);
        // Natively the fsync'd commit is the save: a write the store does not yet call durable
        // would be acknowledged early, and the parent would blame the wrong thing.
        if (store->durableGeneration() != store->committedGeneration()) _exit(3);
        if (::write(ackFd, &index, sizeof index) != sizeof index) _exit(2);
    }
    _exit(0);
}

struct Round {
    int acknowledged = 0;
    bool killed = false;
};

Round runRound(const std::filesystem::path& dir, int round, std::mt19937& random) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (child == 0) {
        ::close(fds[0]);
        writeUntilKilled(dir, round, fds[1]);
    }
    ::close(fds[1]);

    // Wait for a random number of acknowledgements (sometimes none, so the kill can land while
    // the file is still being created), then a random fraction of a write on top.
    Round result;
    const int waitFor = std::uniform_int_distribution<int>(0, 30)(random);
    int index = 0;
    while (result.acknowledged < waitFor && ::read(fds[0], &index, sizeof index) == sizeof index)
        result.acknowledged = index + 1;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    result.killed = ::kill(child, SIGKILL) == 0;
    int status = 0;
    ::waitpid(child, &status, 0);
    result.killed = result.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Acknowledgements already in the pipe count too: the child saw those writes return.
    while (::read(fds[0], &index, sizeof index) == sizeof index) result.acknowledged = index + 1;
    ::close(fds[0]);
    return result;
}

TEST(SettingsStoreDurability, AcknowledgedWritesSurviveSigkill) {
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    test::TempDir dir;
    std::vector<int> acknowledged;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const Round result = runRound(dir.path(), round, random);
        ASSERT_TRUE(result.killed) << "the writer exited before it was killed (3: a commit not durable at once)";
        acknowledged.push_back(result.acknowledged);

        // Every earlier round is checked again: reopening after a kill must not lose them either.
        LogCapture log;
        auto store = SettingsStore::open(dir.path());
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i < acknowledged[r]; ++i) ASSERT_TRUE(holdsEntry(*store, r, i)) << keyFor(r, i);
            // The write in flight at the kill may or may not have landed, but never half-written.
            if (store->hasKey(keyFor(r, acknowledged[r]))) {
                EXPECT_TRUE(holdsEntry(*store, r, acknowledged[r]));
            }
            EXPECT_FALSE(store->hasKey(keyFor(r, acknowledged[r] + 1)));
        }
    }
}

} // namespace
} // namespace sh
