/*
 * Holds the states and transitions of a machine and picks one transition of an event at random by
 * weight. A state files its transitions in one group per event, with the weight each had when
 * filed and the sum of those weights. Adding and removing adjust that sum, and pickTransition
 * draws against it. A group is dropped once it is empty, so a group that is found has at least one
 * member.
 */
#include "MachinePartsImpl.h"

#include <cstring>

#include "OutArguments.h"

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZAnimation {

namespace {

uint32_t sSeed = 1234567;

void holdActions(std::vector<ZUtils::Ptr<Action>>& held, uint32_t count, Action* const actions[])
{
    // A null array or a count of zero leaves the list empty. The old references go first, so the
    // caller must itself hold any action that is in both the old and the new list.
    held.clear();
    for (uint32_t i = 0; actions && i < count; ++i)
        held.emplace_back(actions[i]);
}

std::vector<Action*> raw(const std::vector<ZUtils::Ptr<Action>>& held)
{
    std::vector<Action*> items;
    for (const auto& action : held)
        items.push_back(action.get());
    return items;
}

} // namespace

float drawRandom()
{
    // The product wraps modulo 2^32. The low 23 bits become the fraction of a float whose fixed
    // exponent puts it in [2, 4); halving and subtracting 1 gives [0, 1). Fraction bits 0x400000
    // make 3.0 and so 0.5. The seed starts at a constant, so the sequence is the same in each run.
    sSeed = sSeed * 1664525u + 1013904223u;
    uint32_t bits = (sSeed & 0x7FFFFFu) | 0x40000000u;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value * 0.5f - 1.0f;
}

ZUtils::Result TransitionImpl::setEvent(uint32_t event)
{
    event_ = event;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionImpl::getActions(uint32_t* count, Action* actions[])
{
    return copyOut(raw(actions_), count, actions);
}

ZUtils::Result TransitionImpl::setActions(uint32_t count, Action* const actions[])
{
    holdActions(actions_, count, actions);
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionImpl::setWeight(float weight)
{
    weight_ = weight;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionImpl::getTime(float* time)
{
    if (!hasTime_)
        return 1;
    *time = time_;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionImpl::setTime(const float* time)
{
    hasTime_ = time != nullptr;
    if (time)
        time_ = *time;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionImpl::setFail(bool fail)
{
    fail_ = fail;
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::setName(const char* name)
{
    name_ = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::getActions(uint32_t* count, Action* actions[])
{
    return copyOut(raw(actions_), count, actions);
}

ZUtils::Result StateImpl::setActions(uint32_t count, Action* const actions[])
{
    holdActions(actions_, count, actions);
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::getTransitions(uint32_t* count, Transition* transitions[])
{
    std::vector<Transition*> all;
    for (const auto& [event, group] : groups_) {
        for (const auto& [key, member] : group.members)
            all.push_back(member.first.get());
    }
    return copyOut(all, count, transitions);
}

ZUtils::Result StateImpl::addTransition(Transition* transition)
{
    Group& group = groups_[transition->getEvent()];
    float weight = transition->getWeight();
    auto found = group.members.find(transition);
    // Filing a transition again takes up its present weight: with a sum of 4 and an old weight of
    // 1, a new weight of 3 gives 4 - 1 + 3 = 6. TransitionImpl::setWeight alone does not reach the
    // sum.
    if (found != group.members.end()) {
        group.sum -= found->second.second;
        found->second.second = weight;
    } else {
        group.members.emplace(transition, std::make_pair(ZUtils::Ptr<Transition>(transition), weight));
    }
    group.sum += weight;
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::removeTransition(Transition* transition)
{
    auto group = groups_.find(transition->getEvent());
    if (group == groups_.end())
        return ZUtils::kSuccess;
    auto found = group->second.members.find(transition);
    if (found != group->second.members.end()) {
        group->second.sum -= found->second.second;
        group->second.members.erase(found);
        if (group->second.members.empty())
            groups_.erase(group);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::removeTransitions(uint32_t event)
{
    groups_.erase(event);
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::getBase(State** out)
{
    *out = base_;
    if (base_)
        base_->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result StateImpl::setBase(State* base)
{
    // No reference is held on the base, so the link must be cleared before the base goes away;
    // LayerImpl::removeState does this for the states of the machine's layers.
    base_ = base;
    return ZUtils::kSuccess;
}

// Weighted choice. When rounding leaves the draw at or above the running sum of every
// member, the last member with a weight is given rather than nothing.
ZUtils::Result StateImpl::pickTransition(uint32_t event, Transition** out)
{
    auto group = groups_.find(event);
    if (group == groups_.end())
        return ZUtils::kFailure;
    const auto& members = group->second.members;
    // A lone member is given without a draw, even with weight 0. For weights 1, 0 and 3 the sum is
    // 4: a draw of 0.5 gives target 2, which is not below 1, passes over the 0 and is below 4, so
    // the third is picked. If all weights are 0, the first stays picked.
    Transition* picked = members.begin()->second.first.get();
    if (members.size() > 1) {
        float target = drawRandom() * group->second.sum;
        float running = 0.0f;
        for (const auto& [key, member] : members) {
            if (member.second == 0.0f)
                continue;
            running += member.second;
            picked = member.first.get();
            if (target < running)
                break;
        }
    }
    *out = picked;
    picked->addRef();
    return ZUtils::kSuccess;
}

namespace {

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const NonAggregatable<StateImpl> sState(CState::kCLSID, "ZAnimation::CState", "State", "zanimation");
const NonAggregatable<TransitionImpl> sTransition(CTransition::kCLSID, "ZAnimation::CTransition", "Transition",
                                                  "zanimation");

} // namespace

} // namespace ZAnimation
