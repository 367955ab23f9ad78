// User-defined states: counted declarations, types, defaults and clamping.
#include <gtest/gtest.h>

#include "zdrawstates/UserStateRegistry.h"

namespace {

using ZDraw::UserStateRegistry;

constexpr uint32_t kUserState = 0x31000;

// Two matching declarations need two undeclare calls: the count goes 1, 2, then 1, 0, and the
// record disappears at 0.
TEST(UserStateRegistry, DeclarationsAreCounted)
{
    UserStateRegistry registry;
    ASSERT_EQ(registry.declare(kUserState, 0, ZDraw::kStateInt, "count"), ZUtils::kSuccess);
    ASSERT_EQ(registry.declare(kUserState, 0, ZDraw::kStateInt, "count"), ZUtils::kSuccess);
    // This refusal must not count, or the second undeclare below would leave the record in place.
    EXPECT_EQ(registry.declare(kUserState, 0, ZDraw::kStateFloat, "count"), ZDraw::kStateTypeMismatch);
    // Index 1 has no record yet, so these two calls reach the check for supported types, which
    // turns down both 7 and 0.
    EXPECT_EQ(registry.declare(kUserState, 1, 7, "bad"), ZDraw::kStateTypeMismatch);
    EXPECT_EQ(registry.declare(kUserState, 1, 0, "bad"), ZDraw::kStateTypeMismatch);

    uint32_t type = 0;
    const char* description = nullptr;
    ASSERT_EQ(registry.info(kUserState, 0, type, description), ZUtils::kSuccess);
    EXPECT_EQ(type, ZDraw::kStateInt);
    EXPECT_STREQ(description, "count");

    EXPECT_EQ(registry.undeclare(kUserState, 0), ZUtils::kSuccess);
    // One reference is left, so the state is still known.
    EXPECT_EQ(registry.info(kUserState, 0, type, description), ZUtils::kSuccess);
    EXPECT_EQ(registry.undeclare(kUserState, 0), ZUtils::kSuccess);
    EXPECT_EQ(registry.info(kUserState, 0, type, description), ZDraw::kStateInvalid);
    // An undeclare too many is reported and does not take the count below zero.
    EXPECT_EQ(registry.undeclare(kUserState, 0), ZDraw::kStateInvalid);
}

TEST(UserStateRegistry, ValuesStartNeutralAndKeepTheirType)
{
    UserStateRegistry registry;
    ASSERT_EQ(registry.declare(kUserState, 0, ZDraw::kStateMatrix, ""), ZUtils::kSuccess);
    ZDraw::Matrix4f matrix{};
    ASSERT_EQ(registry.getValue(kUserState, 0, matrix), ZUtils::kSuccess);
    // A matrix starts as the identity, which declare puts into the record.
    EXPECT_TRUE(matrix == ZDraw::Matrix4f::identity);
    float wrong = 0.0f;
    EXPECT_EQ(registry.getValue(kUserState, 0, wrong), ZDraw::kStateTypeMismatch);
    // Index 0 is declared but index 1 is not; each pair of identifier and index needs its own
    // declaration.
    EXPECT_EQ(registry.setValue(kUserState, 1, 1.0f), ZDraw::kStateInvalid);
}

TEST(UserStateRegistry, DefaultsAndValuesAreClampedToTheRange)
{
    UserStateRegistry registry;
    ASSERT_EQ(registry.declare(kUserState, 0, ZDraw::kStateInt, ""), ZUtils::kSuccess);
    // The default 5 lies above the range 0 to 3, so the current value, not yet set by anyone,
    // becomes 3.
    ASSERT_EQ(registry.setDefault(kUserState, 0, int32_t{5}, int32_t{0}, int32_t{3}), ZUtils::kSuccess);
    int32_t value = 0;
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 3);
    // 7 is raised to at least 0 and then cut to 3; -2 further down is lifted to 0. Both sets
    // succeed, as clamping is not an error.
    ASSERT_EQ(registry.setValue(kUserState, 0, int32_t{7}), ZUtils::kSuccess);
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(registry.setValue(kUserState, 0, int32_t{-2}), ZUtils::kSuccess);
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 0);
    // Once set, a new default no longer replaces the current value.
    ASSERT_EQ(registry.setDefault(kUserState, 0, int32_t{2}, int32_t{-10}, int32_t{10}), ZUtils::kSuccess);
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    // 0 lies within the new range of -10 to 10, so clamping has no reason to move it either.
    EXPECT_EQ(value, 0);
    int32_t low = 0;
    int32_t high = 0;
    // Reports the default of 2 and its range, apart from the current value of 0.
    ASSERT_EQ(registry.getDefault(kUserState, 0, value, low, high), ZUtils::kSuccess);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(low, -10);
    EXPECT_EQ(high, 10);
}

TEST(UserStateRegistry, Vec4iIsClampedAsAWholeVector)
{
    UserStateRegistry registry;
    ASSERT_EQ(registry.declare(kUserState, 0, ZDraw::kStateVec4i, ""), ZUtils::kSuccess);
    const ZDraw::Vec4i zero(0);
    const ZDraw::Vec4i high(100);
    ASSERT_EQ(registry.setDefault(kUserState, 0, ZDraw::Vec4i(1), zero, high), ZUtils::kSuccess);
    // y equals the lower bound and is not strictly above it, so the whole vector becomes 0 and x
    // drops from 5 to 0 as well.
    ASSERT_EQ(registry.setValue(kUserState, 0, ZDraw::Vec4i(5, 0, 1, 1)), ZUtils::kSuccess);
    ZDraw::Vec4i value(9);
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value.x, 0);
    EXPECT_EQ(value.y, 0);
    // Every component is strictly between 0 and 100, so the vector is stored unchanged.
    ASSERT_EQ(registry.setValue(kUserState, 0, ZDraw::Vec4i(5, 6, 7, 8)), ZUtils::kSuccess);
    ASSERT_EQ(registry.getValue(kUserState, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value.x, 5);
    EXPECT_EQ(value.w, 8);
}

} // namespace
