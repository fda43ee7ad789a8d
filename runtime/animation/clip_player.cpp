/*
 * Keeps a list of playing layers and turns it into one blended pose per frame. Starting a clip
 * adds a layer and sets the fade rates; advance moves clocks and weights and marks layers
 * finished; apply samples the curves, sums them per target, writes each target once and only then
 * drops finished layers. Call advance before apply: a layer that fades in has weight 0 until then
 * and poses nothing. Clips are looked up by name on each pass, so a layer holds no pointer to one.
 */
#include "runtime/animation/clip_player.h"

#include <algorithm>
#include <cmath>

namespace sh::animation_detail {

Layer* Player::find(std::string_view clip) {
    for (Layer& l : layers)
        if (l.clip == clip) return &l;
    return nullptr;
}

// With a fade of 0.5 s the other layers fall at 2 per second, so one at weight 0.5 is gone after
// 0.25 s. The returned reference points into the vector and holds only until layers next changes.
Layer& Player::start(std::string_view clip, float speed, float fade) {
    if (fade <= 0) {
        layers.clear();
    } else {
        for (Layer& l : layers) l.fadeRate = -1 / fade;
    }
    // Restarting a clip drops its old layer first, so the name has one layer and find one answer.
    std::erase_if(layers, [&](const Layer& l) { return l.clip == clip; });
    Layer& l = layers.emplace_back();
    l.clip = std::string(clip);
    l.speed = speed;
    l.weight = fade > 0 ? 0 : 1;
    l.fadeRate = fade > 0 ? 1 / fade : 0;
    return l;
}

void Player::stop(std::string_view clip) {
    std::erase_if(layers, [&](const Layer& l) { return l.clip == clip; });
}

void Player::advance(float dt, const ClipLookup& lookup) {
    for (Layer& l : layers) {
        const AnimationClip* c = lookup(l.clip);
        if (!c) {
            l.finished = true;
            continue;
        }
        l.time += dt * l.speed;
        // Clamping puts the last pose exactly on the clip's end, or on 0 when time ran below it.
        // Other wrap modes let time run on and leave the folding to wrapTime.
        if (c->wrap == WrapMode::Once && (l.time >= c->duration() || l.time < 0)) {
            l.time = std::clamp(l.time, 0.0f, c->duration());
            l.finished = true;
        }
        l.weight = std::clamp(l.weight + l.fadeRate * dt, 0.0f, 1.0f);
        if (l.fadeRate < 0 && l.weight <= 0) l.finished = true;
        if (l.fadeRate > 0 && l.weight >= 1) l.fadeRate = 0;
    }
}

void Player::apply(GameObject& root, const ClipLookup& lookup, std::string_view owner) {
    scratch_.clear();
    auto poseOf = [&](Transform* t) -> Pose& {
        for (Pose& p : scratch_)
            if (p.target == t) return p;
        Pose& p = scratch_.emplace_back();
        p.target = t;
        return p;
    };
    for (Layer& l : layers) {
        const AnimationClip* c = lookup(l.clip);
        if (!c || l.weight <= 0) continue;
        // Names resolve once per layer and again only if the curve count changes, so a missing
        // child is not logged every frame. It still takes a null slot, which keeps targets indexed
        // like curves.
        if (!l.bound || l.targets.size() != c->curves.size()) {
            l.targets.clear();
            for (const AnimationCurve& curve : c->curves) {
                Transform* t = root.transform().find(curve.path);
                if (!t)
                    Log::warning("Animation: clip \"" + c->name + "\" on \"" + std::string(owner) + "\": no child \"" +
                                 curve.path + "\"; that curve does nothing");
                l.targets.emplace_back(t);
            }
            l.bound = true;
        }
        float at = c->wrapTime(l.time);
        float w = l.weight;
        for (std::size_t i = 0; i < c->curves.size(); ++i) {
            Transform* t = l.targets[i].get();
            if (!t) continue;
            const AnimationCurve& curve = c->curves[i];
            if (curve.keys.empty()) continue;
            Pose& p = poseOf(t);
            auto blend = [&](float* sum, float* weight, int axis) {
                sum[axis] += w * curve.evaluate(at);
                weight[axis] += w;
            };
            switch (curve.property) {
            case AnimProperty::PositionX:
                blend(p.position, p.positionW, 0);
                break;
            case AnimProperty::PositionY:
                blend(p.position, p.positionW, 1);
                break;
            case AnimProperty::PositionZ:
                blend(p.position, p.positionW, 2);
                break;
            case AnimProperty::EulerX:
                blend(p.euler, p.eulerW, 0);
                break;
            case AnimProperty::EulerY:
                blend(p.euler, p.eulerW, 1);
                break;
            case AnimProperty::EulerZ:
                blend(p.euler, p.eulerW, 2);
                break;
            case AnimProperty::ScaleX:
                blend(p.scale, p.scaleW, 0);
                break;
            case AnimProperty::ScaleY:
                blend(p.scale, p.scaleW, 1);
                break;
            case AnimProperty::ScaleZ:
                blend(p.scale, p.scaleW, 2);
                break;
            case AnimProperty::Rotation: {
                Quaternion q = curve.evaluateRotation(at);
                Vector4 v(q.x, q.y, q.z, q.w);
                // q and -q are the same turn but would cancel when summed, so each later sample is
                // flipped to the side of the running sum.
                if (p.rotationW > 0 && glm::dot(v, p.rotation) < 0) v = -v;
                p.rotation += w * v;
                p.rotationW += w;
                break;
            }
            case AnimProperty::Active:
                // The strict test lets the earlier layer win a tie; activeW starts at -1, so the
                // first sample is taken.
                if (w > p.activeW) {
                    p.activeW = w;
                    p.active = curve.evaluate(at);
                }
                break;
            }
        }
    }
    // Written once per target, so a Transform sees one change per frame whatever its curves.
    for (Pose& p : scratch_) {
        Transform& t = *p.target;
        // Dividing by the summed weight makes an average: 2 at weight 0.25 and 6 at 0.75 give 0.5
        // + 4.5 = 5. A lone layer at 0.25 still gives its full value, 0.5 / 0.25 = 2. Axes without
        // a curve keep what v holds.
        auto mix = [](Vector3 v, const float* sum, const float* weight) {
            for (int a = 0; a < 3; ++a)
                if (weight[a] > 0) v[a] = sum[a] / weight[a];
            return v;
        };
        if (p.positionW[0] > 0 || p.positionW[1] > 0 || p.positionW[2] > 0)
            t.setLocalPosition(mix(t.localPosition(), p.position, p.positionW));
        if (p.scaleW[0] > 0 || p.scaleW[1] > 0 || p.scaleW[2] > 0)
            t.setLocalScale(mix(t.localScale(), p.scale, p.scaleW));
        // A rotation curve wins over Euler curves on the same target. The length test catches sums
        // that cancelled to zero, which cannot be normalized.
        if (p.rotationW > 0 && glm::length(p.rotation) > 0) {
            Vector4 r = glm::normalize(p.rotation);
            t.setLocalRotation(Quaternion(r.w, r.x, r.y, r.z));
        } else if (p.eulerW[0] > 0 || p.eulerW[1] > 0 || p.eulerW[2] > 0) {
            const Vector3 euler = mix(eulerBase(t), p.euler, p.eulerW);
            t.setLocalEulerAngles(euler);
            rememberEuler(t, euler);
        }
        if (p.activeW >= 0) {
            bool on = p.active > 0.5f;
            if (t.gameObject().activeSelf() != on) t.gameObject().setActive(on);
        }
    }
    std::erase_if(layers, [](const Layer& l) { return l.finished; });
}

Vector3 Player::eulerBase(Transform& t) {
    for (const WrittenEuler& w : written_)
        if (w.target.get() == &t) {
            const Quaternion now = t.localRotation();
            // The absolute value accepts q and -q alike; 0.99999 allows about half a degree of
            // difference before the remembered angles give way to those read from the Transform.
            if (std::abs(glm::dot(now, w.rotation)) > 0.99999f) return w.euler;
            break;
        }
    return t.localEulerAngles();
}

void Player::rememberEuler(Transform& t, Vector3 euler) {
    std::erase_if(written_, [](const WrittenEuler& w) { return !w.target; });
    for (WrittenEuler& w : written_)
        if (w.target.get() == &t) {
            w.rotation = t.localRotation();
            w.euler = euler;
            return;
        }
    written_.push_back({&t, t.localRotation(), euler});
}

} // namespace sh::animation_detail
