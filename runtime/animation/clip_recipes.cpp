/*
 * Builds animation clips from short text recipes. The provider registered at startup passes each
 * recipe to buildClipRecipe, which finds its builder and defaults in a table, reads the shared
 * parameters, lets the builder add curves, and returns the clip only if nothing failed. Params
 * runs through all of it: it notes each key asked for and keeps the first error in the caller's
 * string, so reading can carry on after a bad value and the check at the end decides. A new recipe
 * needs a builder and a table entry.
 */
#include "runtime/animation/clip_recipes.h"

#include "platform/number_text.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

namespace sh {
namespace {

// Reads a recipe's parameters strictly: a typo or a word where a number goes is an error, not
// a silent default.
class Params {
public:
    // Holds references to both, so the recipe and the string must outlive it. The string must be
    // empty on entry, because ok() takes an empty one for success.
    Params(const AssetRecipe& r, std::string& why) : r_(r), why_(why) {}

    // Marks the key as known even when it is absent, so checkAllUsed can list it. A leading + is
    // skipped before parsing, and infinity and NaN count as errors. After a failure the returned
    // value means nothing; ok() tells.
    float number(const std::string& key, float fallback) {
        used_.insert(key);
        auto it = r_.params.find(key);
        if (it == r_.params.end()) return fallback;
        const std::string& s = it->second;
        float value = 0;
        const char* begin = s.data() + (s.starts_with('+') ? 1 : 0);
        if (!parseNumber(std::string_view(begin, s.data() + s.size() - begin), value) || !std::isfinite(value))
            fail(key + " \"" + s + "\" is not a number");
        return value;
    }
    float positive(const std::string& key, float fallback) {
        const float v = number(key, fallback);
        if (ok() && !(v > 0)) fail(key + " must be above 0");
        return v;
    }
    std::string text(const std::string& key, const std::string& fallback) {
        used_.insert(key);
        auto it = r_.params.find(key);
        return it == r_.params.end() ? fallback : it->second;
    }
    // An unknown name yields the fallback, so the caller still works with a valid choice while the
    // error is kept.
    std::string choice(const std::string& key, const std::string& fallback, std::initializer_list<const char*> names) {
        const std::string v = text(key, fallback);
        std::string list;
        for (const char* n : names) {
            if (v == n) return v;
            list += (list.empty() ? "" : ", ") + std::string(n);
        }
        fail(key + " \"" + v + "\" is not one of " + list);
        return fallback;
    }
    // Parameters nobody asked for are typos.
    void checkAllUsed() {
        // Has to run after every read, the builder's included, as a key counts as known only once
        // asked for. With angel=90 on open the message ends: no parameter "angel" (angle, axis,
        // from, length, name, path, wrap).
        for (const auto& [key, _] : r_.params)
            if (!used_.count(key)) {
                std::string known;
                for (const std::string& k : used_) known += (known.empty() ? "" : ", ") + k;
                fail("no parameter \"" + key + "\" (" + known + ")");
                return;
            }
    }
    void fail(const std::string& what) {
        if (why_.empty()) why_ = "anim:" + r_.name + ": " + what;
    }
    bool ok() const { return why_.empty(); }

private:
    const AssetRecipe& r_;
    std::string& why_;
    std::set<std::string> used_;
};

AnimProperty eulerOn(const std::string& axis) {
    return axis == "x" ? AnimProperty::EulerX : axis == "y" ? AnimProperty::EulerY : AnimProperty::EulerZ;
}

AnimationCurve curve(const std::string& path, AnimProperty property, Interpolation interpolation,
                     std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    c.path = path;
    c.property = property;
    c.interpolation = interpolation;
    for (const auto& [t, v] : keys) {
        Keyframe k;
        k.t = t;
        k.v = v;
        c.keys.push_back(k);
    }
    return c;
}

struct Common {
    std::string path;
    float length;
};

using Builder = std::function<void(AnimationClip&, Params&, const Common&)>;

void open(AnimationClip& clip, Params& p, const Common& c) {
    const std::string axis = p.choice("axis", "y", {"x", "y", "z"});
    const float from = p.number("from", 0);
    const float angle = p.number("angle", 90);
    clip.curves.push_back(curve(c.path, eulerOn(axis), Interpolation::Smooth, {{0, from}, {c.length, angle}}));
}

void recoil(AnimationClip& clip, Params& p, const Common& c) {
    const float distance = p.number("distance", 0.05f);
    const float angle = p.number("angle", 6);
    const float z = p.number("z", 0);
    // Fast out, slow back: the kick takes the first fifth.
    const float kick = c.length * 0.2f;
    // With the defaults z goes from 0 to -0.05 at 0.03 s and is back at 0.15 s. The last key
    // repeats the first, so the object ends where it began.
    clip.curves.push_back(
        curve(c.path, AnimProperty::PositionZ, Interpolation::Smooth, {{0, z}, {kick, z - distance}, {c.length, z}}));
    if (angle != 0) // the muzzle rises: a turn about x towards -y forward, so negative degrees
        clip.curves.push_back(
            curve(c.path, AnimProperty::EulerX, Interpolation::Smooth, {{0, 0}, {kick, -angle}, {c.length, 0}}));
}

void bob(AnimationClip& clip, Params& p, const Common& c) {
    const std::string axis = p.choice("axis", "y", {"x", "y", "z"});
    const float height = p.number("height", 0.05f);
    // The rest position is read from the key named like the axis, so y=2 with axis=y gives 2,
    // 2.05, 2. Passing y with axis=x is reported as an unknown parameter.
    const float rest = p.number(axis, 0);
    const AnimProperty property = axis == "x"   ? AnimProperty::PositionX
                                  : axis == "y" ? AnimProperty::PositionY
                                                : AnimProperty::PositionZ;
    clip.curves.push_back(curve(c.path, property, Interpolation::Smooth,
                                {{0, rest}, {c.length * 0.5f, rest + height}, {c.length, rest}}));
}

void fall(AnimationClip& clip, Params& p, const Common& c) {
    const std::string axis = p.choice("axis", "x", {"x", "y", "z"});
    const float from = p.number("from", 0);
    const float angle = p.number("angle", 90);
    const float drop = p.number("drop", 0);
    const float y = p.number("y", 0);
    // Angles in between are shares of the whole turn, so they follow from and angle. By default:
    // 10.8 degrees at 0.21 s, 40.5 at 0.36 s, 90 at 0.45 s, back to 84.6 at 0.522 s, and 90 at 0.6
    // s.
    const float turn = angle - from;
    const float L = c.length;
    // Slow to leave, quick to land (a tipping body gains speed), then a small bounce back.
    clip.curves.push_back(curve(c.path, eulerOn(axis), Interpolation::Linear,
                                {{0, from},
                                 {L * 0.35f, from + turn * 0.12f},
                                 {L * 0.6f, from + turn * 0.45f},
                                 {L * 0.75f, angle},
                                 {L * 0.87f, angle - turn * 0.06f},
                                 {L, angle}}));
    if (drop != 0)
        clip.curves.push_back(curve(c.path, AnimProperty::PositionY, Interpolation::Linear,
                                    {{0, y}, {L * 0.35f, y - drop * 0.12f}, {L * 0.75f, y - drop}, {L, y - drop}}));
}

void flicker(AnimationClip& clip, Params& p, const Common& c) {
    const float blinks = p.number("blinks", 3);
    // Checked before the cast and the division by n below; the whole-number test keeps 2.5 from
    // becoming 2.
    if (p.ok() && (blinks < 1 || blinks > 64 || blinks != std::floor(blinks)))
        p.fail("blinks must be a whole number from 1 to 64");
    if (!p.ok()) return;
    const int n = static_cast<int>(blinks);
    AnimationCurve active = curve(c.path, AnimProperty::Active, Interpolation::Step, {{0, 1}});
    // Uneven gaps look like a failing contact rather than a metronome.
    const float slot = c.length / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Each blink stays inside its slot, as the latest start plus the longest gap is 0.55 + 0.3
        // = 0.85, so keys come in rising order. By default the flag is off from 0.1 to 0.15 s,
        // 0.517 to 0.567 s and 0.767 to 0.867 s.
        const float start = slot * (static_cast<float>(i) + (i % 2 ? 0.55f : 0.3f));
        const float off = slot * (i % 3 == 2 ? 0.3f : 0.15f);
        Keyframe k;
        k.t = start, k.v = 0;
        active.keys.push_back(k);
        k.t = start + off, k.v = 1;
        active.keys.push_back(k);
    }
    Keyframe end;
    end.t = c.length, end.v = 1;
    active.keys.push_back(end);
    clip.curves.push_back(std::move(active));
}

struct Recipe {
    Builder build;
    WrapMode wrap;
    float length;
};

const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> r = {
        {"open", {open, WrapMode::Once, 0.5f}},       {"recoil", {recoil, WrapMode::Once, 0.15f}},
        {"bob", {bob, WrapMode::Loop, 1.0f}},         {"fall", {fall, WrapMode::Once, 0.6f}},
        {"flicker", {flicker, WrapMode::Loop, 1.0f}},
    };
    return r;
}

WrapMode wrapNamed(const std::string& name) {
    if (name == "loop") return WrapMode::Loop;
    if (name == "pingpong") return WrapMode::PingPong;
    if (name == "clamp") return WrapMode::ClampForever;
    return WrapMode::Once;
}

} // namespace

std::shared_ptr<AnimationClip> buildClipRecipe(const AssetRecipe& recipe, std::string& why) {
    // Text left from an earlier call would make Params report a failure at once.
    why.clear();
    auto it = recipes().find(recipe.name);
    if (it == recipes().end()) {
        std::string names;
        for (const auto& [name, _] : recipes()) names += (names.empty() ? "" : ", ") + name;
        why = "no anim clip \"" + recipe.name + "\" (" + names + ")";
        return nullptr;
    }
    Params p(recipe, why);
    Common common;
    common.path = p.text("path", "");
    common.length = p.positive("length", it->second.length);
    // The table holds only Loop and Once, so two names cover the defaults; a recipe with another
    // default wrap needs its name added here.
    const std::string defaultWrap = it->second.wrap == WrapMode::Loop ? "loop" : "once";
    const WrapMode wrap = wrapNamed(p.choice("wrap", defaultWrap, {"once", "loop", "pingpong", "clamp"}));
    auto clip = std::make_shared<AnimationClip>(p.text("name", recipe.name), common.length, wrap);
    it->second.build(*clip, p, common);
    p.checkAllUsed();
    if (!p.ok()) return nullptr;
    clip->sortKeys();
    return clip;
}

namespace {

// Initialized with the program's globals, so the registration happens without a call from
// elsewhere; nothing here reads the value.
[[maybe_unused]] const bool registered = [] {
    Assets::registerProvider(AnimationClip::assetKind, "anim",
                             [](const AssetRecipe& recipe, std::string& why) -> std::shared_ptr<void> {
                                 return buildClipRecipe(recipe, why);
                             });
    return true;
}();

} // namespace
} // namespace sh
