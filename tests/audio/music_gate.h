#pragma once
// Holds back every music track the "synth" provider is asked for until the test lets it go,
// and notes which thread asked: a frame that waited for a track, or made one itself, shows.
// The sound effects are served as usual.
#include "content/generator_fingerprint.h"
#include "content/sounds/sound_bank.h"
#include "platform/engine/assets.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sh::testing {

class MusicGate {
public:
    MusicGate() {
        Assets::registerProvider(AudioClip::assetKind, "synth", [this](const AssetRecipe& r, std::string& why) {
            return serve(r, why);
        });
    }
    ~MusicGate() {
        open();
        // Back to the game's own provider, which also throws away what the gate served.
        Assets::registerProvider(
            AudioClip::assetKind, "synth",
            [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> { return SoundBank::build(r, why); },
            generatorDiskVersion());
    }

    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // The tracks asked for so far, in order.
    std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    // Waits (a bound, not a measure: the test fails on what it then sees) until `name` was asked for.
    bool waitAsked(const std::string& name) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] {
            return std::find(asked_.begin(), asked_.end(), name) != asked_.end();
        });
    }
    bool builtOnMainThread() {
        std::lock_guard lock(mutex_);
        return onMain_;
    }

private:
    std::shared_ptr<void> serve(const AssetRecipe& r, std::string& why) {
        if (r.name.starts_with("music_")) {
            std::unique_lock lock(mutex_);
            asked_.push_back(r.name);
            changed_.notify_all();
            // On the main thread it must not block: the test would hang instead of failing.
            if (std::this_thread::get_id() == main_)
                onMain_ = true;
            else
                changed_.wait_for(lock, std::chrono::seconds(60), [&] { return open_; });
        }
        return SoundBank::build(r, why);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool onMain_ = false;
    std::vector<std::string> asked_;
    std::thread::id main_ = std::this_thread::get_id();
};

} // namespace sh::testing
