#pragma once
// The player's progress written in bursts, as the game writes it: the first-run set-up, a gun
// bought in the shop, a level completed with its reward and the next level unlocked, grenades
// thrown and bought, the look sensitivity and the sound switch. Every write goes through the
// game's own PrefsManager and settings calls, so the crash trials exercise the same code paths
// as the menus and the levels.
//
// Each write is announced before it is made, with the value it will store, and acknowledged
// once the call has returned (and so committed):
//   w <seq> <type> <key> <value>     type i (integer), f (float) or s (text)
//   ok <seq>
// A reader of these lines knows, for every key, what the store must hold after any kill.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct StoredValue {
    char type = '-'; // i, f, s; '-' when the key is absent
    std::string text; // the value as the protocol prints it
    bool operator==(const StoredValue&) const = default;
};

// What the store holds under `key` right now, as the protocol prints it; `type` tells which
// getter reads the key (the store answers a default for a key stored with another type).
StoredValue storedValue(char type, const std::string& key);

// Every key a burst may write, with its type.
struct ProgressKey {
    char type;
    std::string key;
};
const std::vector<ProgressKey>& burstKeys();

class ProgressBursts {
public:
    // `out` receives each protocol line, newline included.
    ProgressBursts(std::uint64_t seed, std::function<void(std::string_view)> out);

    // Writes one burst; returns the number of writes it made.
    int burst();

    // Writes announced so far.
    std::uint64_t writes() const { return seq_; }

private:
    // Announces the write, makes it, reads the key back, acknowledges. A store that holds
    // something else afterwards is a fault worth stopping for: the line says what it holds.
    void write(char type, const std::string& key, const std::string& value, const std::function<void()>& call);
    void firstRun();
    void buyGun();
    void completeLevel();
    void grenades();
    void options();

    std::mt19937_64 random_;
    std::function<void(std::string_view)> out_;
    std::uint64_t seq_ = 0;
};

} // namespace sh
