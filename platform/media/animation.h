#pragma once
// Keyframed motion: clips of curves that move, turn, scale and switch objects below the one
// that plays them; the Animation component that plays clips by name; and the Animator, a
// small state machine over clips driven by parameters the game sets.
//
// A clip is plain data. Weapons build theirs in code; a scene can author one inline:
//   {"name": "Open", "length": 1, "wrap": "Once", "curves": [
//     {"path": "Hinge", "property": "localEulerAngles.y", "interpolation": "Smooth",
//      "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]}]}
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

// What a clip does at its end. Once stops (leaving the last pose), Loop starts over, PingPong
// runs back and forth, ClampForever holds the last pose and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
std::span<const EnumEntry> enumEntries(WrapMode*);

// The one number (or rotation) a curve drives on its target's Transform or object.
// Scene names: "localPosition.x", "localRotation", "localEulerAngles.x", "localScale.x",
// "active".
enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    Rotation, // quaternion keys (`q`), slerped along the shortest path
    EulerX,   // degrees
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active // the object's own active flag: on while the value is above 0.5; always stepped
};
std::span<const EnumEntry> enumEntries(AnimProperty*);

// Between two keys: straight lines; Smooth, a Catmull-Rom curve whose tangents come from the
// neighbouring keys; Hermite, each key's own in and out tangents (value per second); Step,
// the earlier key's value until the next key.
enum class Interpolation { Linear, Smooth, Hermite, Step };
std::span<const EnumEntry> enumEntries(Interpolation*);

struct Keyframe {
    float t = 0; // seconds from the clip's start
    float v = 0;
    Quaternion q{1, 0, 0, 0}; // localRotation curves only
    float inTangent = 0;      // Hermite only
    float outTangent = 0;

    static void reflect(Reflection<Keyframe>& r);
};

struct AnimationCurve {
    std::string path; // child path from the animated object, "" for itself, "Arm/Hand"
    AnimProperty property = AnimProperty::PositionX;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys; // in time order (a clip sorts them when it is played)

    // The value at `time`; before the first key the first value, after the last the last.
    float evaluate(float time) const;
    Quaternion evaluateRotation(float time) const;

    static void reflect(Reflection<AnimationCurve>& r);
};

class AnimationClip {
public:
    static constexpr std::string_view assetKind = "animclip";

    std::string name;
    float length = 0; // seconds; 0 takes the last key's time
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, WrapMode clipWrap = WrapMode::Once)
        : name(std::move(clipName)), length(clipLength), wrap(clipWrap) {}

    // Building in code: clip.add("Slide", AnimProperty::PositionZ, {{0, 0}, {0.2f, -0.05f}}).
    struct Key {
        float t;
        float v;
    };
    AnimationClip& add(std::string path, AnimProperty property, std::initializer_list<Key> keys,
                       Interpolation interpolation = Interpolation::Linear);
    AnimationClip& addRotation(std::string path, std::vector<std::pair<float, Quaternion>> keys,
                               Interpolation interpolation = Interpolation::Linear);

    float duration() const; // `length`, or the last key's time when that is 0
    // Where in the clip `time` seconds of play falls, after wrapping.
    float wrapTime(float time) const;
    // Sorts keys by time (stable, so equal times keep their order) — data from files may not be.
    void sortKeys();

    static void reflect(Reflection<AnimationClip>& r);
};

namespace animation_detail {
struct Player;
}

// Plays the clips in its list by name on its own object and the children the curves name,
// on scaled game time (time scale 0 freezes it). Several clips may play at once; their poses
// blend by weight, which is how crossFade works.
class Animation final : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    std::string clip; // the default clip: play() and playAutomatically use it
    bool playAutomatically = true;
    float speed = 1; // for every clip, times each state's own speed

    Animation();
    ~Animation() override;

    // False, with one error line naming the clip and the object, for a clip not in the list.
    bool play();
    bool play(std::string_view name); // from the start; stops every other clip
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    float clipLength(std::string_view name) const; // seconds; 0 with an error line when unknown
    // A state's own speed multiplier (1 until set); unknown clips are an error line.
    void setSpeed(std::string_view name, float stateSpeed);
    float time(std::string_view name) const; // seconds played of a playing clip, else 0

    AnimationClip& addClip(AnimationClip c); // replaces a clip of the same name
    const AnimationClip* findClip(std::string_view name) const;
    // Applies the pose of what plays now, without advancing time.
    void sample();

    static void reflect(Reflection<Animation>& r);
    void onEnable() override;
    void update() override;

private:
    // Named-call entry points ("Play", "PlayClip", "Stop") for messages and UI bindings.
    void playMessage() { play(); }
    void playClipMessage(std::string name) { play(name); }
    void stopMessage() { stop(); }
    bool known(std::string_view name, const char* what) const;
    std::unique_ptr<animation_detail::Player> player_;
    std::map<std::string, float, std::less<>> stateSpeed_;
};

// Animator parameters and the conditions transitions test them with.
enum class AnimatorParameterType { Bool, Float, Int, Trigger };
std::span<const EnumEntry> enumEntries(AnimatorParameterType*);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: non-zero is set

    static void reflect(Reflection<AnimatorParameter>& r);
};

// If / IfNot test a bool (or a trigger, which If also consumes when the transition is taken);
// Greater / Less compare a float or int with `threshold`; Equals / NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
std::span<const EnumEntry> enumEntries(ConditionMode*);

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static void reflect(Reflection<AnimatorCondition>& r);
};

struct AnimatorTransition {
    std::string from; // a state name, or "" for any state other than `to`
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1;    // in plays of the source clip: 0.75 is three quarters through it
    float duration = 0.1f; // seconds the blend into `to` takes

    static void reflect(Reflection<AnimatorTransition>& r);
};

struct AnimatorState {
    std::string name;
    std::string clip; // from the Animator's own clips, else its object's Animation
    float speed = 1;

    static void reflect(Reflection<AnimatorState>& r);
};

// A state machine over clips. Each frame (in update, on scaled time) it checks the current
// state's transitions in list order, takes the first whose conditions hold and whose exit time
// has come, and blends into the new state over the transition's duration.
//
// A procedural rig: a game behaviour on the same object reads the parameters (getFloat etc.)
// in its own lateUpdate, which runs after every update, and poses its bones there. Its pose
// lands on top of the clips', or is the whole pose when the Animator has no states.
class Animator final : public Behaviour {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationClip> clips;
    std::string defaultState; // empty: the first state
    float speed = 1;

    Animator();
    ~Animator() override;

    // Authoring in code; each returns the Animator to chain calls.
    Animator& addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    Animator& addState(std::string name, std::string clipName, float stateSpeed = 1);
    Animator& addTransition(AnimatorTransition transition);

    // An unknown parameter, or one of another type, is one error line per name; getters
    // then read 0 / false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    // Moves towards `value` as a critically damped spring taking about `dampTime` seconds,
    // one step of `deltaTime`; called every frame it glides instead of jumping.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at once; false with an error line when there is no such state.
    bool play(std::string_view stateName);
    const std::string& currentState() const { return current_; }
    bool isInTransition() const;
    float normalizedTime() const; // plays of the current state's clip, not wrapped

    static void reflect(Reflection<Animator>& r);
    void onEnable() override;
    void update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float value = 0;
        float velocity = 0; // for damped floats
    };
    void setTriggerMessage(std::string name) { setTrigger(name); }
    Value* param(std::string_view name, AnimatorParameterType type, bool typed = true) const;
    void reportOnce(std::string_view name, const std::string& line) const;
    void setupParameters();
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(const AnimatorState& state, float blend);
    const AnimationClip* clipFor(const AnimatorState& state) const;

    std::unique_ptr<animation_detail::Player> player_;
    mutable std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> reported_;
    std::string current_;
    float stateTime_ = 0;
    float stateLength_ = 0;
    bool ready_ = false;
};

} // namespace sh
