#pragma once
// The running tweens of a world. Joins the frame at the front of the render stages, so what
// is drawn is what the tweens say after every behaviour has had its update.
#include "platform/engine/object.h"
#include "platform/tween.h"
#include "runtime/scene/world_module.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sh {

class World;

enum class TweenKind { Alpha, Move, Rotate, Scale };

struct TweenState {
    std::uint64_t id = 0;
    TweenKind kind = TweenKind::Alpha;
    Ref<GameObject> target;
    Vector3 to{0};         // alpha and angle in x
    Vector3 axis{0, 1, 0}; // rotations only, unit length
    float duration = 0;
    float delay = 0;
    EaseType ease = EaseType::NotUsed;
    bool pingPong = false;
    bool unscaled = false;
    std::optional<Vector3> from; // alpha and angle in x; else taken when the delay ends

    // Working state.
    bool started = false;
    Vector3 start{0};
    Quaternion startRotation{1, 0, 0, 0};
    double elapsed = 0;
};

class TweenSystem final : public WorldModule {
public:
    explicit TweenSystem(World& world);

    std::uint64_t add(TweenState tween);
    TweenState* find(std::uint64_t id);
    void cancel(std::uint64_t id);
    void cancelTarget(const GameObject& target);
    bool tweening(const GameObject& target) const;

    // Advances every tween by its own clock's step; ends the finished and the orphaned.
    void advance(double scaledDelta, double unscaledDelta);

private:
    // False once the tween is over.
    bool advance(TweenState& tween, double delta);

    std::vector<TweenState> tweens_;
    std::uint64_t nextId_ = 1;
};

} // namespace sh
