// Typed access to a user-state table: defaults at declaration, the checks of key and
// type, and undeclared reads that are logged without becoming the task's last error.
#include <gtest/gtest.h>

#include <climits>

#include "UserStateAccess.h"
#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::SymbolSlotKey;

// The steps share one table and one log, so their order matters: each log count covers everything
// recorded since the start, and later reads rely on slots 0 and 1 declared here.
TEST(UserStateAccess, DeclaredStatesStartAtTheirTypesDefaultsAndAreChecked)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t glow = symbols->intern("testUserGlow");
    ZRender::UserStateTable table;
    ZTest::LogRecorder log;

    ASSERT_EQ(ZRender::declareUserState(table, {glow, 0}, ZDraw::kStateInt, "Glow"), ZUtils::kSuccess);
    // Repeating the same key fails even with the same type, and the log names the symbol by its
    // text with the slot in brackets.
    EXPECT_EQ(ZRender::declareUserState(table, {glow, 0}, ZDraw::kStateInt, ""), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("User defined state testUserGlow[0] already exists"), 1u);
    ASSERT_EQ(ZRender::declareUserState(table, {glow, 1}, ZDraw::kStateMatrix, ""), ZUtils::kSuccess);
    EXPECT_NE(ZRender::declareUserState(table, {glow, 2}, 7, ""), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Unsupported state type 7"), 1u);
    // Only slots 0 and 1 remain: neither the duplicate nor the refused type 7 left an entry
    // behind.
    EXPECT_EQ(table.size(), 2u);

    // The outputs start at values other than the expected ones, so a getter that succeeded without
    // writing them would fail the checks below.
    int32_t value = 1, minimum = 0, maximum = 0;
    ASSERT_EQ(ZRender::getUserState(table, {glow, 0}, value, minimum, maximum), ZUtils::kSuccess);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(minimum, INT32_MIN);
    EXPECT_EQ(maximum, INT32_MAX);
    ZDraw::Matrix4f matrix{};
    ASSERT_EQ(ZRender::getUserState(table, {glow, 1}, matrix), ZUtils::kSuccess);
    EXPECT_EQ(matrix, ZDraw::Matrix4f::identity);

    // Another type: refused, nothing changes.
    EXPECT_EQ(ZRender::setUserState(table, {glow, 0}, 0.5f, 0.0f, 1.0f), ZDraw::kStateTypeMismatch);
    EXPECT_EQ(log.count("User defined state testUserGlow[0] was not declared as type float"), 1u);
    ASSERT_EQ(ZRender::getUserState(table, {glow, 0}, value, minimum, maximum), ZUtils::kSuccess);
    EXPECT_EQ(value, 0);

    // An undeclared key: a write raises, a read only logs.
    ZUtils::clearError();
    bool flag = false;
    EXPECT_EQ(ZRender::getUserState(table, {glow, 5}, flag), ZDraw::kStateInvalid);
    // Read and write return the same code for an undeclared key, so only the last error tells them
    // apart. It has to be checked before the write below sets it.
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kSuccess);
    EXPECT_EQ(log.count("User defined state testUserGlow[5] has not been declared"), 1u);
    EXPECT_EQ(ZRender::setUserState(table, {glow, 5}, true), ZDraw::kStateInvalid);
    EXPECT_EQ(ZUtils::lastError(), ZDraw::kStateInvalid);
}

} // namespace
