#pragma once
// What Animation and Animator share: the clips that play now, each with its own clock and
// blend weight, and the blended pose they put on the object tree.
#include "platform/engine.h"
#include "platform/media/animation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sh::animation_detail {

// Finds a clip by name in whoever owns the clips; null when there is none.
using ClipLookup = std::function<const AnimationClip*(std::string_view)>;

struct Layer {
    std::string clip;
    float time = 0; // seconds played, before wrapping
    float speed = 1;
    float weight = 1;
    float fadeRate = 0;                  // weight per second; negative fades out
    bool finished = false;               // a Once clip that reached its end: posed once more, then dropped
    std::vector<Ref<Transform>> targets; // one per curve, resolved on first use
    bool bound = false;
};

// One target's blended channels this frame: weighted sums and their weights, per component.
struct Pose {
    Transform* target = nullptr;
    float position[3] = {0, 0, 0}, positionW[3] = {0, 0, 0};
    float euler[3] = {0, 0, 0}, eulerW[3] = {0, 0, 0};
    float scale[3] = {0, 0, 0}, scaleW[3] = {0, 0, 0};
    Vector4 rotation{0, 0, 0, 0};
    float rotationW = 0;
    float active = 0, activeW = -1; // the heaviest clip decides: a flag does not blend
};

struct Player {
    std::vector<Layer> layers;

    Layer* find(std::string_view clip);
    // Starts `clip` from its beginning. With no fade every other clip stops; with one, the new
    // clip's weight rises to 1 over `fade` seconds while the others fall to 0 and stop.
    Layer& start(std::string_view clip, float speed, float fade);
    void stop(std::string_view clip);
    // Moves every clock and weight on by `dt` seconds of game time.
    void advance(float dt, const ClipLookup& lookup);
    // Poses `root` and its named children from every playing clip, then drops finished ones.
    void apply(GameObject& root, const ClipLookup& lookup, std::string_view owner);

private:
    std::vector<Pose> scratch_;
    // The Euler angles last written to each target, with the rotation they made. A rotation
    // read back as Euler angles folds past 90 degrees (y -95 reads as x 180, y -85, z 180), so
    // a clip that turns one axis keeps working from what it wrote while nothing else has turned
    // the target since.
    struct WrittenEuler {
        Ref<Transform> target;
        Quaternion rotation;
        Vector3 euler;
    };
    std::vector<WrittenEuler> written_;
    Vector3 eulerBase(Transform& t);
    void rememberEuler(Transform& t, Vector3 euler);
};

} // namespace sh::animation_detail
