/*
 * Turns keyframes into values: given a time, a curve finds the two keys around it and blends them
 * by its interpolation, as a number or as a rotation. A clip groups such curves, knows how long it
 * lasts and folds a running time into that length by its wrap mode. The name tables and reflect
 * functions let the same data be written in scene files. Curves are searched by binary search and
 * duration reads the last key, so sortKeys must run after keys are added out of order and before
 * either is used.
 */
#include "platform/media/animation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sh {

std::span<const EnumEntry> enumEntries(WrapMode*) {
    // Static because the returned span only points at the array. The unnamed pointer parameter
    // does nothing but choose the overload.
    static constexpr std::array<EnumEntry, 4> names{{{"Once", int(WrapMode::Once)},
                                                     {"Loop", int(WrapMode::Loop)},
                                                     {"PingPong", int(WrapMode::PingPong)},
                                                     {"ClampForever", int(WrapMode::ClampForever)}}};
    return names;
}

std::span<const EnumEntry> enumEntries(AnimProperty*) {
    static constexpr std::array<EnumEntry, 11> names{{{"localPosition.x", int(AnimProperty::PositionX)},
                                                      {"localPosition.y", int(AnimProperty::PositionY)},
                                                      {"localPosition.z", int(AnimProperty::PositionZ)},
                                                      {"localRotation", int(AnimProperty::Rotation)},
                                                      {"localEulerAngles.x", int(AnimProperty::EulerX)},
                                                      {"localEulerAngles.y", int(AnimProperty::EulerY)},
                                                      {"localEulerAngles.z", int(AnimProperty::EulerZ)},
                                                      {"localScale.x", int(AnimProperty::ScaleX)},
                                                      {"localScale.y", int(AnimProperty::ScaleY)},
                                                      {"localScale.z", int(AnimProperty::ScaleZ)},
                                                      {"active", int(AnimProperty::Active)}}};
    return names;
}

std::span<const EnumEntry> enumEntries(Interpolation*) {
    static constexpr std::array<EnumEntry, 4> names{{{"Linear", int(Interpolation::Linear)},
                                                     {"Smooth", int(Interpolation::Smooth)},
                                                     {"Hermite", int(Interpolation::Hermite)},
                                                     {"Step", int(Interpolation::Step)}}};
    return names;
}

// One key type serves both kinds of curve: evaluate reads v, and the tangents under Hermite, while
// evaluateRotation reads q.
void Keyframe::reflect(Reflection<Keyframe>& r) {
    r.field("t", &Keyframe::t)
        .field("v", &Keyframe::v)
        .field("q", &Keyframe::q)
        .field("inTangent", &Keyframe::inTangent)
        .field("outTangent", &Keyframe::outTangent);
}
SH_REFLECT(Keyframe);

void AnimationCurve::reflect(Reflection<AnimationCurve>& r) {
    r.field("path", &AnimationCurve::path)
        .field("property", &AnimationCurve::property)
        .field("interpolation", &AnimationCurve::interpolation)
        .field("keys", &AnimationCurve::keys);
}
SH_REFLECT(AnimationCurve);

void AnimationClip::reflect(Reflection<AnimationClip>& r) {
    r.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrap", &AnimationClip::wrap)
        .field("curves", &AnimationClip::curves);
}
SH_REFLECT(AnimationClip);

namespace {

// The key pair around `time`: index of the later key (1..size-1); callers handle the ends.
std::size_t segmentAfter(const std::vector<Keyframe>& keys, float time) {
    // Finds the first key later than `time`. With keys at 0, 1 and 2, time 1 gives 2, so a time
    // right on a key belongs to the segment it starts; time -1 gives 0 and time 2 gives 3, the two
    // ends the callers must catch before indexing.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.t; });
    return static_cast<std::size_t>(it - keys.begin());
}

// `s` runs from 0 to 1 across the segment. Slopes are per unit of time, so they are multiplied by
// `span` to fit; s 0 gives p0 and s 1 gives p1 whatever the slopes are.
float hermite(float p0, float m0, float p1, float m1, float s, float span) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * span * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * span * m1;
}

// Catmull-Rom slope at key i, from its neighbours (one-sided at the ends).
float autoTangent(const std::vector<Keyframe>& keys, std::size_t i) {
    // With times 0, 1, 3 and values 0, 2, 3, the middle slope is (3 - 0) / 3 = 1 and the first is
    // (2 - 0) / 1 = 2. A lone key is its own neighbour on both sides, so dt is 0 and the slope is
    // flat.
    std::size_t a = i > 0 ? i - 1 : i;
    std::size_t b = i + 1 < keys.size() ? i + 1 : i;
    float dt = keys[b].t - keys[a].t;
    return dt > 0 ? (keys[b].v - keys[a].v) / dt : 0.0f;
}

} // namespace

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    std::size_t i = segmentAfter(keys, time);
    // Outside the keys the curve holds its first or last value; it does not extrapolate.
    if (i == 0) return keys.front().v;
    if (i == keys.size()) return keys.back().v;
    const Keyframe& k0 = keys[i - 1];
    const Keyframe& k1 = keys[i];
    float span = k1.t - k0.t;
    // An on/off property has nothing between its values, so it steps whatever interpolation is
    // set. The span test keeps a zero out of the division below.
    if (property == AnimProperty::Active || interpolation == Interpolation::Step || span <= 0) return k0.v;
    float s = (time - k0.t) / span;
    switch (interpolation) {
    case Interpolation::Smooth:
        return hermite(k0.v, autoTangent(keys, i - 1), k1.v, autoTangent(keys, i), s, span);
    case Interpolation::Hermite:
        return hermite(k0.v, k0.outTangent, k1.v, k1.inTangent, s, span);
    default:
        // Keys (1, 10) and (3, 20) at time 1.5 give s 0.25 and the value 12.5.
        return k0.v + (k1.v - k0.v) * s;
    }
}

Quaternion AnimationCurve::evaluateRotation(float time) const {
    if (keys.empty()) return Quaternion(1, 0, 0, 0);
    std::size_t i = segmentAfter(keys, time);
    // Keys may be authored at any length; normalizing them makes the result a pure rotation.
    if (i == 0) return glm::normalize(keys.front().q);
    if (i == keys.size()) return glm::normalize(keys.back().q);
    const Keyframe& k0 = keys[i - 1];
    const Keyframe& k1 = keys[i];
    float span = k1.t - k0.t;
    if (interpolation == Interpolation::Step || span <= 0) return glm::normalize(k0.q);
    float s = (time - k0.t) / span;
    // Smooth and Hermite ease alike here and the key tangents are not read: s 0.25 becomes 0.156,
    // while 0.5 stays 0.5.
    if (interpolation != Interpolation::Linear) s = s * s * (3 - 2 * s); // eased in and out
    Quaternion a = glm::normalize(k0.q), b = glm::normalize(k1.q);
    // q and -q are the same turn; taking the one nearer `a` keeps the short way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, s));
}

AnimationClip& AnimationClip::add(std::string path, AnimProperty property, std::initializer_list<Key> keys,
                                  Interpolation interpolation) {
    AnimationCurve c{std::move(path), property, interpolation, {}};
    // Keys go in as given, unsorted, with the other fields of Keyframe left at their defaults.
    for (const Key& k : keys) c.keys.push_back({k.t, k.v});
    curves.push_back(std::move(c));
    return *this;
}

AnimationClip& AnimationClip::addRotation(std::string path, std::vector<std::pair<float, Quaternion>> keys,
                                          Interpolation interpolation) {
    AnimationCurve c{std::move(path), AnimProperty::Rotation, interpolation, {}};
    for (const auto& [t, q] : keys) c.keys.push_back({t, 0, q});
    curves.push_back(std::move(c));
    return *this;
}

float AnimationClip::duration() const {
    // A set length wins even when it is shorter or longer than the keys. Otherwise the clip ends
    // at the latest last key, or at 0 when there are none.
    if (length > 0) return length;
    float last = 0;
    for (const AnimationCurve& c : curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().t);
    return last;
}

float AnimationClip::wrapTime(float time) const {
    float d = duration();
    if (d <= 0) return 0;
    switch (wrap) {
    case WrapMode::Loop: {
        // For a clip of length 2, time 5 gives 1 and -0.5 gives 1.5, since fmod keeps the sign of
        // its first argument. Exactly 2 gives 0, the start again.
        float t = std::fmod(time, d);
        return t < 0 ? t + d : t;
    }
    case WrapMode::PingPong: {
        // One round is there and back, twice the length. For length 2, time 3 folds to 1 on the
        // way back, and time 5 is 1 on the way out again.
        float t = std::fmod(time, 2 * d);
        if (t < 0) t += 2 * d;
        return t <= d ? t : 2 * d - t;
    }
    default:
        // Once and ClampForever both hold the end here; this function does not tell a caller that
        // a Once clip has finished.
        return std::clamp(time, 0.0f, d);
    }
}

// Stable, so two keys at the same time keep their authored order and can write a jump: values 0
// then 5 at time 1 lead up to 0 and continue from 5.
void AnimationClip::sortKeys() {
    for (AnimationCurve& c : curves)
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.t < b.t; });
}

} // namespace sh
