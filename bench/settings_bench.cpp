// What a settings write costs when each one is its own durable transaction, and what a read
// costs once the page is cached. TMPDIR picks the disk being measured.
#include "runtime/settings/settings_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace sh {
namespace {

// Names a directory unique to the process and the run, and removes it at the end. Declare it
// before the store that uses it: locals are destroyed in reverse order, so the store closes before
// its files go. The error_code overload keeps a failed removal from throwing out of the
// destructor.
class BenchDir {
public:
    BenchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("sh-settings-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device()()))) {}
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("graphics.option." + std::to_string(i));
    return keys;
}

std::unique_ptr<SettingsStore> openStore(bool onDisk, const BenchDir& dir) {
    return onDisk ? SettingsStore::open(dir.path()) : SettingsStore::openInMemory();
}

void durableWrites(benchmark::State& state) {
    BenchDir dir;
    auto store = openStore(state.range(0) != 0, dir);
    const auto keys = makeKeys(256);
    std::size_t i = 0;
    for (auto _ : state) {
        // Each return to a key brings a new value, so no write repeats what is stored: the first
        // key gets 0, then 256 on the next round.
        store->setInt(keys[i % keys.size()], int(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is reported because a thread waiting for the disk uses hardly any CPU time.
BENCHMARK(durableWrites)->ArgName("onDisk")->Arg(1)->Arg(0)->UseRealTime();

void reads(benchmark::State& state) {
    BenchDir dir;
    auto store = openStore(true, dir);
    const auto keys = makeKeys(256);
    for (std::size_t i = 0; i < keys.size(); ++i) store->setFloat(keys[i], float(i));
    const bool hit = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // With hit at 0 the key was never written, so this measures a failed lookup that falls
        // back to 1.0f.
        benchmark::DoNotOptimize(store->getFloat(hit ? keys[i % keys.size()] : "absent.key", 1.0f));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(reads)->ArgName("hit")->Arg(1)->Arg(0);

} // namespace
} // namespace sh
