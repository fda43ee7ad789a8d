/*
 * Keeps built assets in a folder, one file per kind and recipe, so that they can be loaded instead
 * of built again. A file holds a header, the key text and the payload from assetcodec; read()
 * checks them in that order and gives null at the first mismatch. Until open() succeeds, and after
 * close(), reads give null and writes do nothing. The folder is shared by the whole process behind
 * a mutex, which is not held during file reads and writes.
 */
#include "runtime/scene/asset_disk_cache.h"

#include "platform/engine/log.h"
#include "runtime/scene/asset_codec.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace sh {
namespace {

// The file layout itself; the generators' own versions come from their providers.
constexpr char magic[8] = {'S', 'H', 'A', 'S', 'S', 'E', 'T', '\n'};
// read() accepts this exact number only, so raising it retires every file written before. Needed
// when Header or the codec's field order changes.
constexpr std::uint32_t layoutVersion = 1;

// Copied to and from the file as raw memory, so the order and width of the fields are the format.
// 8 + 4 + 4 + 8 + 8 + 8 = 40 leaves no padding.
struct Header {
    char magic[8];
    std::uint32_t layout;
    std::uint32_t version;
    std::uint64_t keySize;
    std::uint64_t payloadSize;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// Used for file names, which must come out the same in every run; std::hash does not promise that.
// Two keys may share a hash, which is why the file also stores the key itself.
std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

// Eight bytes a step: each step is a bijection of the running value, so any one changed
// byte changes the result. A picture is megabytes; a byte-wise hash would cost milliseconds.
std::uint64_t checksum(std::string_view s) {
    // The length is part of the seed. A string of 20 bytes takes two steps of eight, then four
    // single bytes in the second loop.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = ((h ^ w) << 27 | (h ^ w) >> 37) * 0xFF51AFD7ED558CCDull;
    }
    // The right half can use h alone: the byte changes only the low 8 bits, which the shift by 37
    // drops.
    for (; i < s.size(); ++i) h = ((h ^ static_cast<unsigned char>(s[i])) << 27 | (h >> 37)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

std::string keyOf(std::string_view kind, std::string_view recipe) {
    std::string k(kind);
    // The newline keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise give
    // one key.
    k += '\n';
    k += recipe;
    return k;
}

struct State {
    std::mutex mutex;
    std::filesystem::path folder; // empty: closed
    bool warnedWrite = false;
};

State& state() {
    static State s;
    return s;
}

// Returns a copy, so callers work on a path that a later open() or close() cannot change under
// them.
std::filesystem::path folderNow() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.folder;
}

bool readWhole(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return false;
    in.seekg(0);
    out.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
}

// Writes beside the file, then renames over it: readers see the old file or the whole new one.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
    static std::atomic<unsigned> counter{0};
    char suffix[48];
    // Process id and counter give each write its own name, such as x.asset.1234-0.tmp, so threads
    // or processes storing the same asset do not write into one another's file.
    std::snprintf(suffix, sizeof suffix, ".%ld-%u.tmp", static_cast<long>(::getpid()), counter++);
    std::filesystem::path temp = file;
    temp += suffix;
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved now because fclose() may overwrite errno. Closing also flushes buffered bytes, so a
    // full disk may show only there; both results must be good before the rename.
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        why = std::strerror(written ? errno : err);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

bool AssetDiskCache::open(const std::filesystem::path& folder) {
    // Closed first, so a failed open leaves the cache off rather than on the previous folder.
    close();
    auto off = [&](const std::string& what) {
        Log::warning("asset cache off: " + folder.string() + " " + what + "; art and sounds are made afresh");
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) return off("cannot be made (" + ec.message() + ")");
    // Tried once here, so a read-only folder says so at the start rather than on every asset.
    std::string why;
    const auto probe = folder / ("probe-" + std::to_string(::getpid()));
    if (!writeWhole(probe, "probe", why)) return off("cannot be written (" + why + ")");
    std::filesystem::remove(probe, ec);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    s.warnedWrite = false;
    return true;
}

void AssetDiskCache::close() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.folder.clear();
}

bool AssetDiskCache::isOpen() { return !folderNow().empty(); }

std::filesystem::path AssetDiskCache::fileFor(std::string_view kind, std::string_view recipe) {
    const auto folder = folderNow();
    if (folder.empty()) return {};
    char hex[17];
    // Padded to 16 hex digits, which with the terminator fills the 17 characters.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(keyOf(kind, recipe))));
    return folder / (std::string(kind) + "-" + hex + ".asset");
}

std::shared_ptr<void> AssetDiskCache::read(std::string_view kind, std::string_view recipe, int version) {
    // A version of zero or less keeps an asset out of the cache, here and in write() alike.
    if (version <= 0 || !assetcodec::handles(kind)) return nullptr;
    const auto file = fileFor(kind, recipe);
    if (file.empty()) return nullptr;
    std::string bytes;
    if (!readWhole(file, bytes)) return nullptr;
    auto distrust = [&](const char* what) {
        Log::debug("asset cache: " + file.string() + " " + what + "; made afresh");
        return nullptr;
    };
    Header h;
    if (bytes.size() < sizeof h) return distrust("is too short");
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, magic, sizeof magic) != 0) return distrust("is not a cached asset");
    if (h.layout != layoutVersion || h.version != static_cast<std::uint32_t>(version))
        return distrust("is from another version");
    const std::string key = keyOf(kind, recipe);
    std::string_view rest = std::string_view(bytes).substr(sizeof h);
    // Comparing the whole key catches a file whose name matches only because two hashes coincide.
    if (h.keySize != key.size() || rest.size() < key.size() || rest.substr(0, key.size()) != key)
        return distrust("holds another recipe");
    rest.remove_prefix(key.size());
    // Runs before decoding, since a changed pixel or sample would still decode, only to a
    // different asset.
    if (h.payloadSize != rest.size() || h.checksum != checksum(rest)) return distrust("is damaged");
    auto asset = assetcodec::decode(kind, rest);
    if (!asset) return distrust("does not hold a whole asset");
    return asset;
}

void AssetDiskCache::write(std::string_view kind, std::string_view recipe, int version, const void* asset) {
    if (version <= 0 || !asset || !assetcodec::handles(kind)) return;
    const auto file = fileFor(kind, recipe);
    if (file.empty()) return;
    const std::string key = keyOf(kind, recipe);
    const std::string payload = assetcodec::encode(kind, asset);
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.layout = layoutVersion;
    h.version = static_cast<std::uint32_t>(version);
    h.keySize = key.size();
    h.payloadSize = payload.size();
    h.checksum = checksum(payload);
    // Header, key, payload: read() strips them in this order.
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes += key;
    bytes += payload;
    std::string why;
    if (writeWhole(file, bytes, why)) return;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Once a run is enough: the asset itself is built all the same.
    if (!std::exchange(s.warnedWrite, true))
        Log::warning("asset cache: cannot write " + file.string() + " (" + why + "); made afresh next run");
}

} // namespace sh
