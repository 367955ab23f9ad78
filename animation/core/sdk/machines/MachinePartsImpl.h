// States and transitions of animation state machines, and the library's random source
// for the weighted choice among the transitions of one event.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zanimation/Machine.h"
#include "zutils/Implement.h"

namespace ZAnimation {

// A float in [0, 1) from the library-wide linear congruential sequence.
float drawRandom();

class TransitionImpl final : public ZUtils::Implement<Transition> {
public:
    uint32_t getEvent() override { return event_; }
    ZUtils::Result setEvent(uint32_t event) override;
    ZUtils::Result getActions(uint32_t* count, Action* actions[]) override;
    ZUtils::Result setActions(uint32_t count, Action* const actions[]) override;
    float getWeight() override { return weight_; }
    ZUtils::Result setWeight(float weight) override;
    ZUtils::Result getTime(float* time) override;
    ZUtils::Result setTime(const float* time) override;
    bool isFail() override { return fail_; }
    ZUtils::Result setFail(bool fail) override;

private:
    uint32_t event_ = kDefaultEvent;
    std::vector<ZUtils::Ptr<Action>> actions_;
    float time_ = 0.0f;
    bool hasTime_ = false;
    float weight_ = 1.0f;
    bool fail_ = false;
};

class StateImpl final : public ZUtils::Implement<State> {
public:
    const char* getName() override { return name_.c_str(); }
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result getActions(uint32_t* count, Action* actions[]) override;
    ZUtils::Result setActions(uint32_t count, Action* const actions[]) override;
    ZUtils::Result getTransitions(uint32_t* count, Transition* transitions[]) override;
    ZUtils::Result addTransition(Transition* transition) override;
    ZUtils::Result removeTransition(Transition* transition) override;
    ZUtils::Result removeTransitions(uint32_t event) override;
    ZUtils::Result getBase(State** out) override;
    ZUtils::Result setBase(State* base) override;
    ZUtils::Result pickTransition(uint32_t event, Transition** out) override;

private:
    // The transitions of one event in identity order, with the weights they were
    // filed with and their sum.
    struct Group {
        std::map<Transition*, std::pair<ZUtils::Ptr<Transition>, float>> members;
        float sum = 0.0f;
    };

    std::string name_;
    std::vector<ZUtils::Ptr<Action>> actions_;
    State* base_ = nullptr;
    std::map<uint32_t, Group> groups_;
};

} // namespace ZAnimation
