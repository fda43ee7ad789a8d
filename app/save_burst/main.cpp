// shatterhouse-save-burst: opens the saved settings of a data folder the way the game does,
// says what it found there, then writes progress in bursts until it is killed or has written
// the bursts asked for. Its lines on stdout (see progress_bursts.h):
//   have <type> <key> <value>   every progress key as the reopened store reads it ('-' absent)
//   ready                       the store is open and the report is complete
//   w ... / ok ...              each write announced, then acknowledged once it has returned
//   durable <seq>               the store calls every write up to <seq> durable (natively at
//                               once, after the write's ok)
// The settings' own warnings and errors go to stderr.
#include "app/save_burst/progress_bursts.h"
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// One system call per line, unbuffered: a line that made it out before a kill is whole and
// was written after everything it reports.
void emit(std::string_view line) {
    while (!line.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
        if (n <= 0) _exit(4); // nobody is listening any more
        line.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool parseNumber(const char* text, std::uint64_t& value) {
    const char* end = text + std::strlen(text);
    auto [at, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && at == end;
}

// Follows the writer's lines and adds one "durable <seq>" line as soon as the store calls every
// write up to <seq> durable. A write's generation is the store's committed generation when its
// "ok" goes out, so a call that wrote twice is durable once both are.
class DurableLines {
public:
    void operator()(std::string_view line) {
        emit(line);
        const sh::SettingsStore& store = sh::currentSettingsStore();
        if (line.substr(0, 3) == "ok ") {
            waiting_.push_back({std::string(line.substr(3, line.size() - 4)), store.committedGeneration()});
        }
        std::string upTo;
        while (!waiting_.empty() && waiting_.front().generation <= store.durableGeneration()) {
            upTo = waiting_.front().seq;
            waiting_.pop_front();
        }
        if (!upTo.empty()) emit("durable " + upTo + "\n");
    }

private:
    struct Acknowledged {
        std::string seq;
        std::uint64_t generation;
    };
    std::deque<Acknowledged> waiting_;
};

int usage() {
    std::cerr << "usage: shatterhouse-save-burst --data-dir DIR [--seed N] [--bursts N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::uint64_t seed = 1, bursts = 0; // 0: until killed
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--seed") {
            if (!parseNumber(value, seed)) return usage();
        } else if (arg == "--bursts") {
            if (!parseNumber(value, bursts)) return usage();
        } else {
            return usage();
        }
    }
    if (dataDir.empty()) return usage();

    sh::configureLog(true, "");
    sh::useSettingsStore(sh::SettingsStore::open(dataDir));
    if (sh::currentSettingsStore().inMemory()) {
        std::cerr << "shatterhouse-save-burst: the settings in " << dataDir << " could not be opened\n";
        return 1;
    }
    for (const sh::ProgressKey& k : sh::burstKeys()) {
        const sh::StoredValue v = sh::storedValue(k.type, k.key);
        emit("have " + std::string(1, v.type) + " " + k.key + " " + v.text + "\n");
    }
    emit("ready\n");

    DurableLines lines;
    sh::ProgressBursts writer(seed, [&lines](std::string_view line) { lines(line); });
    for (std::uint64_t b = 0; bursts == 0 || b < bursts; ++b) writer.burst();
    sh::useSettingsStore(nullptr);
    return 0;
}
