/*
 * Plays clips by name on one object. `clips` holds the curves and `player_` holds the running
 * layers; each call that starts, fades or stops a clip edits those layers, and update moves their
 * time on and writes the pose. The player is handed a lookup from name to clip on each call, so
 * names tie the two together. Keys must be in time order before a clip plays, which onEnable and
 * addClip see to.
 */
#include "platform/media/animation.h"

#include "platform/engine.h"
#include "runtime/animation/clip_player.h"

namespace sh {

void Animation::reflect(Reflection<Animation>& r) {
    r.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("speed", &Animation::speed)
        .method("Play", &Animation::playMessage)
        .method("PlayClip", &Animation::playClipMessage)
        .method("Stop", &Animation::stopMessage);
}
SH_REFLECT(Animation);

Animation::Animation() : player_(std::make_unique<animation_detail::Player>()) {}
// Defined here, where clip_player.h is included, because destroying the unique_ptr needs the
// complete Player type.
Animation::~Animation() = default;

// An unknown name costs one error line on every call, naming the method in `what`; the callers
// then return without touching the player.
bool Animation::known(std::string_view name, const char* what) const {
    if (findClip(name)) return true;
    Log::error(std::string("Animation::") + what + ": no clip \"" + std::string(name) + "\" on \"" +
               gameObject().name() + "\"");
    return false;
}

// The first clip of that name wins. The pointer leads into `clips`, so it must not be kept across
// a change to that vector.
const AnimationClip* Animation::findClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

AnimationClip& Animation::addClip(AnimationClip c) {
    // Sorted before it is stored, since evaluation finds its keys by binary search.
    c.sortKeys();
    for (AnimationClip& existing : clips)
        if (existing.name == c.name) {
            player_->stop(c.name); // its bindings were for the old curves
            return existing = std::move(c);
        }
    return clips.emplace_back(std::move(c));
}

void Animation::onEnable() {
    // Clips written by a scene file arrive as authored; curves need their keys in time order.
    for (AnimationClip& c : clips) c.sortKeys();
    // Layers kept from before a disable, or started by code earlier, go on as they are instead of
    // being replaced by the default clip.
    if (playAutomatically && !clip.empty() && player_->layers.empty()) play();
}

bool Animation::play() {
    if (clip.empty()) {
        Log::error("Animation::play: no default clip on \"" + gameObject().name() + "\"");
        return false;
    }
    return play(clip);
}

bool Animation::play(std::string_view name) {
    if (!known(name, "play")) return false;
    // A speed given to setSpeed earlier is remembered by clip name; a clip without one runs at 1.
    auto it = stateSpeed_.find(name);
    player_->start(name, it == stateSpeed_.end() ? 1.0f : it->second, 0);
    sample(); // the first pose shows the frame the clip starts, not a frame later
    return true;
}

// Unlike play, this writes no pose itself: the new clip first shows at the next update.
void Animation::crossFade(std::string_view name, float fadeLength) {
    if (!known(name, "crossFade")) return;
    if (player_->layers.empty()) fadeLength = 0; // nothing to fade from
    auto it = stateSpeed_.find(name);
    player_->start(name, it == stateSpeed_.end() ? 1.0f : it->second, fadeLength);
}

void Animation::stop() { player_->layers.clear(); }

void Animation::stop(std::string_view name) {
    if (known(name, "stop")) player_->stop(name);
}

bool Animation::isPlaying() const { return !player_->layers.empty(); }

bool Animation::isPlaying(std::string_view name) const {
    if (!known(name, "isPlaying")) return false;
    return player_->find(name) != nullptr;
}

float Animation::clipLength(std::string_view name) const {
    if (!known(name, "clipLength")) return 0;
    return findClip(name)->duration();
}

void Animation::setSpeed(std::string_view name, float stateSpeed) {
    if (!known(name, "setSpeed")) return;
    stateSpeed_[std::string(name)] = stateSpeed;
    if (auto* l = player_->find(name)) l->speed = stateSpeed;
}

// Asks without an error line, so 0 can mean an unknown clip, one that is not playing, or one at
// its start.
float Animation::time(std::string_view name) const {
    const auto* l = player_->find(name);
    return l ? l->time : 0.0f;
}

void Animation::sample() {
    player_->apply(
        gameObject(), [this](std::string_view n) { return findClip(n); }, gameObject().name());
}

void Animation::update() {
    if (player_->layers.empty()) return;
    auto lookup = [this](std::string_view n) { return findClip(n); };
    // `speed` scales the frame time for all layers together, while the speed of a single clip sits
    // on its layer.
    player_->advance(Time::deltaTime() * speed, lookup);
    player_->apply(gameObject(), lookup, gameObject().name());
}

} // namespace sh
