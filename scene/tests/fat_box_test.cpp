// Fat boxes: a still node is registered under its own box, a moving one under its box
// stretched ahead (at most half its diagonal) with a 10 % margin.
#include <gtest/gtest.h>

#include "FatBox.h"

namespace {

ZMath::Box4f segment(float x0, float x1)
{
    return ZMath::Box4f(ZMath::Box3f(x0, 0, 0, x1, 0, 0));
}

void expectBox(const ZMath::Box4f& box, float x0, float x1)
{
    EXPECT_FLOAT_EQ(box.min.x, x0);
    EXPECT_FLOAT_EQ(box.max.x, x1);
}

TEST(FatBox, AStillNodeKeepsItsOwnBox)
{
    ZScene::NodeMotion motion;
    ASSERT_TRUE(motion.step(segment(0, 1), 1.0f, false, 0.5f));
    EXPECT_TRUE(motion.fatBox == segment(0, 1));
    EXPECT_FALSE(motion.step(segment(0, 1), 1.0f, false, 0.5f)) << "unchanged: nothing to move";
    EXPECT_TRUE(motion.step(segment(0, 1), 1.0f, true, 0.5f)) << "forced";
    EXPECT_TRUE(motion.fatBox == segment(0, 1));
}

// Moving 1 unit per second with a diagonal of 1: the stretch is limited to 0.5, the
// random factor of 0.9 to 1.1 applies before the limit.
TEST(FatBox, AMovingNodeIsStretchedAheadByAtMostHalfItsDiagonal)
{
    ZScene::NodeMotion motion;
    motion.step(segment(0, 1), 1.0f, false, 0.5f);
    ASSERT_TRUE(motion.step(segment(1, 2), 1.0f, false, 0.5f));
    EXPECT_FLOAT_EQ(motion.velocity.x, 1.0f);
    expectBox(motion.fatBox, 1.0f - 0.15f, 2.5f + 0.15f);
    EXPECT_FALSE(motion.step(segment(1.2f, 2.2f), 0.2f, false, 0.5f)) << "still inside the fat box";
    EXPECT_FLOAT_EQ(motion.velocity.x, 1.0f);

    ZScene::NodeMotion slow;
    slow.step(segment(0, 4), 1.0f, false, 0.5f);
    slow.step(segment(0.25f, 4.25f), 1.0f, false, 0.0f);
    // d = 0.25 x 0.9 (below the limit of 2); then a margin of 10 % of 4.225.
    expectBox(slow.fatBox, 0.25f - 0.4225f, 4.25f + 0.225f + 0.4225f);
}

TEST(FatBox, AnEndlessVelocityStretchesNothing)
{
    ZScene::NodeMotion motion;
    motion.step(segment(0, 1), 1.0f, false, 0.5f);
    ASSERT_TRUE(motion.step(segment(1e30f, 2e30f), 1e-30f, false, 0.5f));
    EXPECT_TRUE(motion.fatBox.isFinite());
    expectBox(motion.fatBox, 1e30f - 1e29f, 2e30f + 1e29f);
}

} // namespace
