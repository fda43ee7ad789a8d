#include "game/music/music_player.h"

#include "game/music/interior_music.h"

#include <algorithm>

namespace sh {
namespace {

constexpr float duckSeconds = 0.4f; // how long going quieter, or back, takes

float towards(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

void MusicPlayer::awake() {
    for (Ref<AudioSource>& v : voices_) {
        auto* s = gameObject().addComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->group = AudioGroup::Music;
        s->volume = 0;
        v = s;
    }
}

AudioSource* MusicPlayer::playing() const { return current_ >= 0 ? voices_[current_].get() : nullptr; }

std::string MusicPlayer::choose() const {
    if (followInterior)
        if (InteriorMusic* interior = InteriorMusic::current()) return interior->track;
    return track;
}

void MusicPlayer::update() {
    // The scene's first frame goes out before anything else is asked of the disk or the worker.
    if (!pastFirstFrame_) {
        pastFirstFrame_ = true;
        return;
    }
    // With nothing to hear it on (a headless run, no sound device) a track is not even made:
    // seconds of samples would sit in memory for nobody. It is asked for once there is.
    if (!AudioListener::audible() && !loading_ && current_ < 0) return;
    if (const std::string want = choose(); want != requested_) {
        requested_ = want;
        loading_ = want.empty() ? BackgroundAsset() : Assets::loadInBackground(AudioClip::assetKind, want);
        if (want.empty())
            for (float& t : target_) t = 0;
    }
    if (loading_ && loading_.isDone()) startReady();
    fade(Time::unscaledDeltaTime());
}

void MusicPlayer::startReady() {
    auto clip = loading_.get<AudioClip>();
    const std::string why = loading_.why();
    loading_ = BackgroundAsset();
    if (!clip) {
        Log::warning("MusicPlayer on \"" + name() + "\": no music (" + why + ")");
        return;
    }
    const int next = current_ < 0 ? 0 : 1 - current_;
    AudioSource* source = voices_[next].get();
    if (!source) return;
    source->clip.value = std::move(clip);
    source->clip.recipe = requested_;
    level_[next] = 0;
    target_[next] = 1;
    if (current_ >= 0) target_[current_] = 0;
    current_ = next;
    source->volume = 0;
    source->play();
}

void MusicPlayer::fade(float dt) {
    const bool ducked = duckWhileShown && duckWhileShown->activeInHierarchy();
    duck_ = towards(duck_, ducked ? std::clamp(duckedVolume, 0.0f, 1.0f) : 1.0f, dt / duckSeconds);
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1.0f;
    const bool silenced = silenceWhileShown && silenceWhileShown->activeInHierarchy();
    hush_ = towards(hush_, silenced ? 0.0f : 1.0f, step);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        AudioSource* source = voices_[i].get();
        if (!source) continue;
        level_[i] = towards(level_[i], target_[i], step);
        source->volume = std::clamp(volume, 0.0f, 1.0f) * level_[i] * duck_ * hush_;
        // A track faded all the way out lets its voice go.
        if (level_[i] <= 0 && target_[i] <= 0 && source->isPlaying()) source->stop();
    }
}

void MusicPlayer::reflect(Reflection<MusicPlayer>& r) {
    r.field("track", &MusicPlayer::track)
        .field("followInterior", &MusicPlayer::followInterior)
        .field("volume", &MusicPlayer::volume)
        .field("fadeSeconds", &MusicPlayer::fadeSeconds)
        .field("duckedVolume", &MusicPlayer::duckedVolume)
        .field("duckWhileShown", &MusicPlayer::duckWhileShown)
        .field("silenceWhileShown", &MusicPlayer::silenceWhileShown);
}
SH_REFLECT(MusicPlayer);

} // namespace sh
