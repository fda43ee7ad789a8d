/*
 * Runs a state machine over clips, steered by named parameters. Code sets parameter values; each
 * update moves the current state's time on, takes at most one transition whose exit time and
 * conditions allow it, then has the player advance its layers and write the pose. Layers carry
 * state names, which clipFor turns into clips. onEnable fills in parameter defaults and enters a
 * first state unless play has already chosen one. Parameters of all types live as floats in
 * `values_`, and a trigger is cleared by the transition it allowed.
 */
#include "platform/media/animation.h"

#include "platform/engine.h"
#include "runtime/animation/clip_player.h"

#include <array>
#include <cmath>

namespace sh {

std::span<const EnumEntry> enumEntries(AnimatorParameterType*) {
    static constexpr std::array<EnumEntry, 4> names{{{"Bool", int(AnimatorParameterType::Bool)},
                                                     {"Float", int(AnimatorParameterType::Float)},
                                                     {"Int", int(AnimatorParameterType::Int)},
                                                     {"Trigger", int(AnimatorParameterType::Trigger)}}};
    return names;
}

std::span<const EnumEntry> enumEntries(ConditionMode*) {
    static constexpr std::array<EnumEntry, 6> names{{{"If", int(ConditionMode::If)},
                                                     {"IfNot", int(ConditionMode::IfNot)},
                                                     {"Greater", int(ConditionMode::Greater)},
                                                     {"Less", int(ConditionMode::Less)},
                                                     {"Equals", int(ConditionMode::Equals)},
                                                     {"NotEqual", int(ConditionMode::NotEqual)}}};
    return names;
}

void AnimatorParameter::reflect(Reflection<AnimatorParameter>& r) {
    // The data name is `default`, a word C++ reserves, so the member has to be called something
    // else.
    r.field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("default", &AnimatorParameter::defaultValue);
}
SH_REFLECT(AnimatorParameter);

void AnimatorCondition::reflect(Reflection<AnimatorCondition>& r) {
    r.field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}
SH_REFLECT(AnimatorCondition);

void AnimatorTransition::reflect(Reflection<AnimatorTransition>& r) {
    r.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration);
}
SH_REFLECT(AnimatorTransition);

void AnimatorState::reflect(Reflection<AnimatorState>& r) {
    r.field("name", &AnimatorState::name).field("clip", &AnimatorState::clip).field("speed", &AnimatorState::speed);
}
SH_REFLECT(AnimatorState);

void Animator::reflect(Reflection<Animator>& r) {
    r.field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("clips", &Animator::clips)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::setTriggerMessage);
}
SH_REFLECT(Animator);

Animator::Animator() : player_(std::make_unique<animation_detail::Player>()) {}
Animator::~Animator() = default;

Animator& Animator::addParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Written while `name` is still whole, since the next line moves from it. A value already held
    // under this name goes back to the default.
    values_[name] = {type, defaultValue, 0};
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

// The clip name is not checked here; a missing clip is reported when the state is entered.
Animator& Animator::addState(std::string name, std::string clipName, float stateSpeed) {
    states.push_back({std::move(name), std::move(clipName), stateSpeed});
    return *this;
}

// Order counts: update goes through the list from the front and takes the first transition that
// may fire.
Animator& Animator::addTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

void Animator::setupParameters() {
    // Values set from code before the first frame win over the authored defaults.
    for (const AnimatorParameter& p : parameters)
        if (!values_.contains(p.name)) values_[p.name] = {p.type, p.defaultValue, 0};
}

// Meant for faults that would otherwise log every frame. The key is the name alone, shared by
// parameters, clips and states, so a second, different complaint about the same name stays silent.
void Animator::reportOnce(std::string_view name, const std::string& line) const {
    if (reported_.insert(std::string(name)).second) Log::error(line);
}

// The one way to a parameter's value for setters, getters and conditions. Null means unknown or,
// when `typed`, of another type; setters then do nothing and getters return zero or false. It is
// const yet may add an authored parameter to `values_` on first use.
Animator::Value* Animator::param(std::string_view name, AnimatorParameterType type, bool typed) const {
    auto it = values_.find(name);
    if (it == values_.end()) {
        // Parameters authored in a scene file join on the first use, even before onEnable.
        for (const AnimatorParameter& p : parameters)
            if (p.name == name) {
                it = values_.emplace(p.name, Value{p.type, p.defaultValue, 0}).first;
                break;
            }
    }
    if (it == values_.end()) {
        reportOnce(name, "Animator on \"" + gameObject().name() + "\": no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (typed && it->second.type != type) {
        reportOnce(name, "Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) +
                             "\" is of another type");
        return nullptr;
    }
    return &it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = param(name, AnimatorParameterType::Bool)) v->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Bool);
    return v && v->value != 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = param(name, AnimatorParameterType::Float)) {
        v->value = value;
        // A jump drops the speed left by damped calls, so a later damped call starts from rest.
        v->velocity = 0;
    }
}
// Call it once a frame with that frame's time: the velocity kept beside the value carries the
// motion from one call to the next. A dampTime of 0 or less sets the target at once, which also
// keeps the division below from zero.
void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    Value* v = param(name, AnimatorParameterType::Float);
    if (!v) return;
    if (dampTime <= 0) {
        v->value = target;
        v->velocity = 0;
        return;
    }
    // A critically damped spring, integrated exactly for one step (the usual smooth-damp
    // approximation of exp): it never overshoots and is independent of the frame rate.
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    // Stands in for exp(-x). With dampTime 0.2 and deltaTime 0.02, omega is 10, x 0.2 and decay
    // 0.819; going from 0 at rest toward 1, the value becomes about 0.017 and the velocity about
    // 1.64, a gentle start.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = v->value - target;
    float temp = (v->velocity + omega * change) * deltaTime;
    v->velocity = (v->velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Both sides are true when rising past the target and both false when falling to or past it.
    // From 2 toward 1 with next 0.9, both are false, so the value lands on 1.
    if ((target - v->value > 0) == (next > target)) { // stepped past: land on it
        next = target;
        v->velocity = 0;
    }
    v->value = next;
}
float Animator::getFloat(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Float);
    return v ? v->value : 0.0f;
}
// Kept as a float, which is exact for whole numbers up to 16777216; beyond that neighbouring
// integers can read back as the same one.
void Animator::setInteger(std::string_view name, int value) {
    if (Value* v = param(name, AnimatorParameterType::Int)) v->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Int);
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}
// Stays set until a transition with it among its conditions is taken, or resetTrigger clears it.
// Setting it twice before then counts once.
void Animator::setTrigger(std::string_view name) {
    if (Value* v = param(name, AnimatorParameterType::Trigger)) v->value = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (Value* v = param(name, AnimatorParameterType::Trigger)) v->value = 0;
}
// Looks in the authored list as well, so it answers correctly before onEnable, and it logs nothing
// when the name is unknown.
bool Animator::hasParameter(std::string_view name) const {
    if (values_.contains(name)) return true;
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return true;
    return false;
}

// Clips on this component hide those of the same name on an Animation beside it. Null when neither
// has the clip.
const AnimationClip* Animator::clipFor(const AnimatorState& state) const {
    for (const AnimationClip& c : clips)
        if (c.name == state.clip) return &c;
    if (const Animation* a = getComponent<Animation>()) return a->findClip(state.clip);
    return nullptr;
}

void Animator::enter(const AnimatorState& state, float blend) {
    current_ = state.name;
    stateTime_ = 0;
    const AnimationClip* c = clipFor(state);
    // Read once on entry for normalizedTime; a clip swapped while the state runs does not change
    // it until the state is entered again.
    stateLength_ = c ? c->duration() : 0;
    if (!c) {
        if (!state.clip.empty())
            reportOnce(state.clip, "Animator on \"" + gameObject().name() + "\": state \"" + state.name +
                                       "\" plays \"" + state.clip + "\", which is no clip here");
        // A state without a clip is allowed and plays nothing, so the previous state's layers must
        // go. Its length is 0 and its normalizedTime stays 0, so a transition out with an exit
        // time above 0 never fires.
        player_->layers.clear();
        return;
    }
    // A layer is named by its state, so one clip may serve two states without confusion.
    player_->start(state.name, state.speed, blend);
}

bool Animator::play(std::string_view stateName) {
    for (const AnimatorState& s : states)
        if (s.name == stateName) {
            // No blend, and no check for the current state, so playing the state already running
            // restarts it.
            enter(s, 0);
            // Keeps onEnable from entering the default state over this one, on the first enable
            // and on later ones.
            ready_ = true;
            return true;
        }
    Log::error("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(stateName) + "\"");
    return false;
}

bool Animator::isInTransition() const {
    // More than one layer means an old state is still fading out; a lone layer counts too while
    // its fadeRate is above 0.
    return player_->layers.size() > 1 || (!player_->layers.empty() && player_->layers.back().fadeRate > 0);
}

// Not wrapped: a clip of length 2 that has run for 5 gives 2.5, so an exit time of 2 waits for two
// full rounds.
float Animator::normalizedTime() const { return stateLength_ > 0 ? stateTime_ / stateLength_ : 0.0f; }

void Animator::onEnable() {
    setupParameters();
    for (AnimationClip& c : clips) c.sortKeys();
    // Disabling and enabling again keeps the state and its time, since `ready_` stays set.
    if (!ready_ && !states.empty()) {
        if (defaultState.empty())
            play(states.front().name);
        else
            play(defaultState);
    }
}

// All conditions must hold, and an empty list holds at once, leaving only the exit time to delay
// the move.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // Untyped, so the Bool passed here is ignored and any parameter can be compared as a
        // number. An unknown one blocks the transition.
        const Value* v = param(c.parameter, AnimatorParameterType::Bool, false);
        if (!v) return false;
        switch (c.mode) {
        case ConditionMode::If:
            if (v->value == 0) return false;
            break;
        case ConditionMode::IfNot:
            if (v->value != 0) return false;
            break;
        case ConditionMode::Greater:
            if (!(v->value > c.threshold)) return false;
            break;
        case ConditionMode::Less:
            if (!(v->value < c.threshold)) return false;
            break;
        case ConditionMode::Equals:
            // Compared as rounded integers: 2.4 equals 2, while 2.5 rounds to 3. That suits Int
            // parameters and is coarse for Float ones.
            if (std::lround(v->value) != std::lround(c.threshold)) return false;
            break;
        case ConditionMode::NotEqual:
            if (std::lround(v->value) == std::lround(c.threshold)) return false;
            break;
        }
    }
    return true;
}

void Animator::update() {
    // States added after onEnable do not start by themselves; until play or another enable enters
    // one, nothing runs.
    if (states.empty() || current_.empty()) return;
    float dt = Time::deltaTime() * speed;
    const AnimatorState* state = nullptr;
    for (const AnimatorState& s : states)
        if (s.name == current_) state = &s;
    // Moved on before the transitions are tested, so an exit time reached within this frame counts
    // now.
    if (state) stateTime_ += dt * state->speed;

    // A transition already blending is not interrupted; the next one waits for it to settle.
    if (!isInTransition()) {
        for (const AnimatorTransition& t : transitions) {
            // An empty `from` means any state except the target itself; otherwise a condition that
            // stays true would restart the target again and again. A transition that names its own
            // state as both ends is allowed.
            if (!t.from.empty() ? t.from != current_ : t.to == current_) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            const AnimatorState* next = nullptr;
            for (const AnimatorState& s : states)
                if (s.name == t.to) next = &s;
            if (!next) {
                reportOnce(t.to,
                           "Animator on \"" + gameObject().name() + "\": transition to unknown state \"" + t.to + "\"");
                continue;
            }
            // Done only once the target is known to exist, so a failed or skipped transition
            // leaves its triggers set for another to use.
            for (const AnimatorCondition& c : t.conditions) { // a trigger is used up by the move it caused
                auto it = values_.find(c.parameter);
                if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
            }
            enter(*next, t.duration);
            dt = 0; // the new state starts at its beginning this frame
            // `current_` has changed, so the rest of the list would be judged against the new
            // state; stopping here limits a frame to one move.
            break;
        }
    }

    auto lookup = [this](std::string_view layer) -> const AnimationClip* {
        // A layer's name is a state's name, so the way to its curves is state first, then clip. A
        // state that is no longer listed gives null.
        for (const AnimatorState& s : states)
            if (s.name == layer) return clipFor(s);
        return nullptr;
    };
    player_->advance(dt, lookup);
    player_->apply(gameObject(), lookup, gameObject().name());
}

} // namespace sh
