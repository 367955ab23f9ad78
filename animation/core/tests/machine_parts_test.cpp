// States and transitions: filing by event, the weighted choice, the count-and-array
// copies and the time flag.
#include <gtest/gtest.h>

#include "zanimation/Machine.h"
#include "zutils/Ptr.h"

namespace {

using namespace ZAnimation;

ZUtils::Ptr<Transition> transition(uint32_t event, float weight)
{
    CTransition made;
    made->setEvent(event);
    made->setWeight(weight);
    return made;
}

TEST(MachineParts, TransitionsAreFiledByEventAndPickedByWeight)
{
    CState state;
    auto light = transition(7, 1.0f);
    auto heavy = transition(7, 3.0f);
    auto never = transition(7, 0.0f);
    auto other = transition(2, 5.0f);
    for (Transition* t : {light.get(), heavy.get(), never.get(), other.get(), heavy.get()})
        state->addTransition(t);

    uint32_t count = 0;
    ASSERT_EQ(state->getTransitions(&count, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(count, 4u);
    Transition* all[4] = {};
    state->getTransitions(nullptr, all);
    EXPECT_EQ(all[0], other.get()); // event 2 comes first
    for (Transition* t : all)
        t->release();
    EXPECT_EQ(state->getTransitions(nullptr, nullptr), ZUtils::kInvalidData);

    int heavyPicks = 0;
    for (int i = 0; i < 4000; ++i) {
        ZUtils::Ptr<Transition> picked;
        ASSERT_EQ(state->pickTransition(7, picked.put()), ZUtils::kSuccess);
        ASSERT_NE(picked.get(), never.get());
        heavyPicks += picked.get() == heavy.get();
    }
    EXPECT_NEAR(heavyPicks / 4000.0, 0.75, 0.05);

    ZUtils::Ptr<Transition> none;
    EXPECT_EQ(state->pickTransition(99, none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);

    // A group of one is given whatever its weight; removing the last drops the group.
    state->removeTransition(light.get());
    state->removeTransition(heavy.get());
    ZUtils::Ptr<Transition> only;
    ASSERT_EQ(state->pickTransition(7, only.put()), ZUtils::kSuccess);
    EXPECT_EQ(only.get(), never.get());
    state->removeTransition(never.get());
    EXPECT_EQ(state->pickTransition(7, only.put()), ZUtils::kFailure);
}

TEST(MachineParts, GroupOfZeroWeightsStillGivesATransition)
{
    CState state;
    auto first = transition(1, 0.0f);
    auto second = transition(1, 0.0f);
    state->addTransition(first.get());
    state->addTransition(second.get());
    ZUtils::Ptr<Transition> picked;
    ASSERT_EQ(state->pickTransition(1, picked.put()), ZUtils::kSuccess);
    EXPECT_TRUE(picked);
}

TEST(MachineParts, TransitionTimeIsOptional)
{
    CTransition made;
    float time = 42.0f;
    EXPECT_EQ(made->getTime(&time), 1);
    EXPECT_EQ(time, 42.0f);
    float set = 0.5f;
    made->setTime(&set);
    EXPECT_EQ(made->getTime(&time), ZUtils::kSuccess);
    EXPECT_EQ(time, 0.5f);
    made->setTime(nullptr);
    EXPECT_EQ(made->getTime(&time), 1);
}

} // namespace
