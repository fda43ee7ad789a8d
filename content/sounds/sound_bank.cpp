/*
 * Turns a parsed "synth:" recipe into a finished clip. The name is looked up among the sounds and
 * the tracks, the parameters are checked, and a context seeded from name and variant drives the
 * recipe found. Its samples are then brought to a common peak and wrapped, as mono floats for a
 * sound or 16-bit stereo for a track. The name tables are built on first use and kept.
 */
#include "content/sounds/sound_bank.h"

#include "content/sounds/music/tracks.h"
#include "content/sounds/recipes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sh {
namespace {

constexpr float outputPeak = 0.89f; // -1 dBFS: full but never clipping

// An ordered map, which is why names() can copy the keys out already sorted.
const std::map<std::string, SoundRecipe, std::less<>>& recipes() {
    static const auto table = [] {
        std::map<std::string, SoundRecipe, std::less<>> t;
        // emplace keeps the first entry, so a name repeated in a later group is ignored.
        for (auto group :
             {weaponSounds(), breakageSounds(), explosionSounds(), movementSounds(), voiceSounds(), propSounds()})
            for (const NamedRecipe& r : group) t.emplace(r.name, r.make);
        return t;
    }();
    return table;
}

// A parameter that is given but not a number reads as either fallback; a good one as neither.
bool numberParam(const AssetRecipe& recipe, const std::string& key, float fallback, float& out) {
    out = recipe.number(key, fallback);
    // Reads the value twice with fallbacks far apart: "0.9" gives 0.9 both times, while "abc"
    // gives -1e30 and then 1e30, and the mismatch shows it up. A missing key passes and leaves the
    // fallback in out.
    return !recipe.params.count(key) || recipe.number(key, -1e30f) == recipe.number(key, 1e30f);
}

// Unknown keys are refused before any value is read. The outputs are written as they are parsed,
// so use them only when this returns true.
bool readParams(const AssetRecipe& recipe, int& variant, float& pitch, std::string& why) {
    const std::string where = "synth:" + recipe.name + ": ";
    for (const auto& [key, value] : recipe.params)
        if (key != "variant" && key != "pitch") {
            why = where + "unknown parameter \"" + key + "\" (known: variant, pitch)";
            return false;
        }
    float v = 0;
    // A missing variant reads as 0 and passes, so at() below is reached only when the key exists;
    // the same holds for pitch and its default of 1.
    if (!numberParam(recipe, "variant", 0, v) || v < 0 || v > 1000 || v != std::floor(v)) {
        why = where + "variant must be a whole number 0..1000, found \"" + recipe.params.at("variant") + "\"";
        return false;
    }
    variant = static_cast<int>(v);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!numberParam(recipe, "pitch", 1, pitch) || !(pitch >= 0.25f && pitch <= 4.0f)) {
        why = where + "pitch must be a number 0.25..4, found \"" + recipe.params.at("pitch") + "\"";
        return false;
    }
    return true;
}

music::TrackRecipe findTrack(std::string_view name) {
    for (const music::NamedTrack& t : music::tracks())
        if (name == t.name) return t.make;
    return nullptr;
}

// Both channels scaled together, so the stereo picture stays, and kept as 16-bit samples:
// half the memory of floats for a clip that plays for minutes.
std::vector<std::int16_t> interleaved(const music::LoopCanvas& canvas) {
    float peak = 0;
    for (std::size_t i = 0; i < canvas.frames(); ++i)
        peak = std::max({peak, std::abs(canvas.left[i]), std::abs(canvas.right[i])});
    // With a peak of 0.5 the scale is about 58325, and that peak lands on 29163. A silent canvas
    // gets 0 instead of a division by zero.
    const float scale = peak > 0 ? outputPeak / peak * 32767.0f : 0.0f;
    std::vector<std::int16_t> out(canvas.frames() * 2);
    auto pcm = [&](float v) { return static_cast<std::int16_t>(std::lround(std::isfinite(v) ? v * scale : 0.0f)); };
    for (std::size_t i = 0; i < canvas.frames(); ++i) {
        out[2 * i] = pcm(canvas.left[i]);
        out[2 * i + 1] = pcm(canvas.right[i]);
    }
    return out;
}

} // namespace

const std::vector<std::string>& SoundBank::musicNames() {
    static const auto all = [] {
        std::vector<std::string> n;
        for (const music::NamedTrack& t : music::tracks()) n.push_back(t.name);
        // The table is in its own order, so the names are sorted here.
        std::sort(n.begin(), n.end());
        return n;
    }();
    return all;
}

const std::vector<std::string>& SoundBank::names() {
    static const auto all = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : recipes()) n.push_back(name);
        return n;
    }();
    return all;
}

std::shared_ptr<AudioClip> SoundBank::build(const AssetRecipe& recipe, std::string& why) {
    auto it = recipes().find(recipe.name);
    const music::TrackRecipe track = findTrack(recipe.name);
    if (it == recipes().end() && !track) {
        why = "no sound named \"" + recipe.name + "\" (synth:" + recipe.name + ")";
        return nullptr;
    }
    int variant = 0;
    float pitch = 1;
    if (!readParams(recipe, variant, pitch, why)) return nullptr;
    SynthContext context(recipe.name, variant, pitch);
    std::string name = recipe.name;
    // The query stays in the clip's name, so takes with different parameters can be told apart.
    if (auto q = recipe.text.find('?'); q != std::string::npos) name += recipe.text.substr(q);
    if (track) {
        music::LoopCanvas canvas = track(context);
        // Asked after composing, because the recipes leave their bar loops early when the game
        // stops and still return a canvas, which may lack notes.
        if (Assets::stopping()) {
            why = "synth:" + recipe.name + ": given up, the game is stopping";
            return nullptr;
        }
        return std::make_shared<AudioClip>(std::move(name), 2, context.rate, interleaved(canvas));
    }
    dsp::Sound sound = it->second(context);
    // Cleared before normalizing, so that one bad sample cannot upset the level of the whole
    // sound.
    for (float& s : sound.samples)
        if (!std::isfinite(s)) s = 0;
    sound.normalize(outputPeak);
    return std::make_shared<AudioClip>(std::move(name), 1, sound.rate, std::move(sound.samples));
}

} // namespace sh
