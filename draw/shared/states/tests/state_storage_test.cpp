// State-block storage: type checks, held and missing entries, user identifiers and the
// order in which keys are listed and walked.
#include <gtest/gtest.h>

#include <vector>

#include "zdrawstates/StateStorage.h"

namespace {

using ZDraw::StateStorage;

// Outside the standard range, so its type comes from the first successful set and not from the
// table.
constexpr uint32_t kUserState = 0x31000;

// Drains a collector filled by the storage, keeping the order in which the keys were added. It
// uses EXPECT throughout because the fatal ASSERT macros cannot be used in a function that returns
// a value.
std::vector<ZUtils::SymbolPlusSlot> keysOf(const StateStorage& storage)
{
    ZUtils::CSymbolPlusSlotCollector collector;
    EXPECT_TRUE(collector);
    EXPECT_EQ(storage.collectKeys(*collector), ZUtils::kSuccess);
    std::vector<ZUtils::SymbolPlusSlot> keys(collector->remaining());
    uint32_t fetched = 0;
    // With no keys the call is skipped and fetched stays 0, which still equals the size.
    if (!keys.empty()) {
        collector->next(static_cast<uint32_t>(keys.size()), keys.data(), &fetched);
    }
    EXPECT_EQ(fetched, keys.size());
    return keys;
}

// FogStart is a float in the table, so a bool is refused even on the very first set, and the
// refusal must leave neither a presence bit nor a key behind.
TEST(StateStorage, StandardStatesKeepTheirTableType)
{
    StateStorage storage;
    EXPECT_EQ(storage.set(ZDraw::StateFogStart, 0, true), ZDraw::kStateTypeMismatch);
    EXPECT_FALSE(storage.holds(ZDraw::StateFogStart));
    EXPECT_TRUE(keysOf(storage).empty());

    EXPECT_EQ(storage.set(ZDraw::StateFogStart, 0, 2.5f), ZUtils::kSuccess);
    float value = 0.0f;
    EXPECT_EQ(storage.get(ZDraw::StateFogStart, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 2.5f);
    int32_t wrong = 0;
    // The value is held, yet asking for it as an integer is a type error and not a conversion.
    EXPECT_EQ(storage.get(ZDraw::StateFogStart, 0, wrong), ZDraw::kStateTypeMismatch);
}

TEST(StateStorage, MissingEntriesAreNotHeld)
{
    StateStorage storage;
    bool enabled = false;
    // The table supplies the type of DepthTest, so the type check passes and the answer is "not
    // held" rather than "invalid".
    EXPECT_EQ(storage.get(ZDraw::StateDepthTest, 0, enabled), ZDraw::kStateNotHeld);

    ZDraw::Matrix4f matrix = ZMath::Matrix4f::identity;
    EXPECT_EQ(storage.set(ZDraw::StateTextureMatrix, 0, matrix), ZUtils::kSuccess);
    // Values are held per index: setting element 0 does not make element 3 readable, although
    // holds would be true for the identifier.
    EXPECT_EQ(storage.get(ZDraw::StateTextureMatrix, 3, matrix), ZDraw::kStateNotHeld);
    EXPECT_EQ(storage.get(ZDraw::StateTextureMatrix, 0, matrix), ZUtils::kSuccess);
}

TEST(StateStorage, UserIdentifiersTakeTheirFirstTypeForGood)
{
    StateStorage storage;
    int32_t number = 0;
    // Nothing has given this identifier a type yet, hence kStateInvalid. Once it has one, a
    // missing value gives kStateNotHeld, as after the clear below.
    EXPECT_EQ(storage.get(kUserState, 0, number), ZDraw::kStateInvalid);

    EXPECT_EQ(storage.set(kUserState, 0, int32_t{4}), ZUtils::kSuccess);
    EXPECT_EQ(storage.set(kUserState, 0, 1.0f), ZDraw::kStateTypeMismatch);
    // Removes the value but not the recorded type, so the float is still refused afterwards and
    // only an integer can be stored again.
    storage.clear();
    EXPECT_FALSE(storage.holds(kUserState));
    EXPECT_EQ(storage.get(kUserState, 0, number), ZDraw::kStateNotHeld);
    EXPECT_EQ(storage.set(kUserState, 0, 1.0f), ZDraw::kStateTypeMismatch);
    EXPECT_EQ(storage.set(kUserState, 0, int32_t{5}), ZUtils::kSuccess);
    EXPECT_EQ(storage.get(kUserState, 0, number), ZUtils::kSuccess);
    EXPECT_EQ(number, 5);

    const ZDraw::Vec4i vector{1, -2, 3, -4};
    EXPECT_EQ(storage.set(kUserState + 1, 0, vector), ZUtils::kSuccess);
    ZDraw::Vec4i back{};
    EXPECT_EQ(storage.get(kUserState + 1, 0, back), ZUtils::kSuccess);
    EXPECT_EQ(back.y, -2);
    EXPECT_EQ(back.w, -4);
}

// The sets are deliberately out of order. Listing goes through the bool entries before the integer
// ones, and sorts by identifier and then index inside each type.
TEST(StateStorage, KeysAreListedByTypeThenByIdentifierAndIndex)
{
    StateStorage storage;
    ASSERT_EQ(storage.set(ZDraw::StateUserInteger, 1, int32_t{1}), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateUserBool, 7, true), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateUserInteger, 0, int32_t{2}), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateDepthTest, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateUserBool, 2, true), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateUserInteger, 1, int32_t{3}), ZUtils::kSuccess); // overwrites

    const std::vector<ZUtils::SymbolPlusSlot> expected = {
        {ZDraw::StateDepthTest, 0},   {ZDraw::StateUserBool, 2},    {ZDraw::StateUserBool, 7},
        {ZDraw::StateUserInteger, 0}, {ZDraw::StateUserInteger, 1},
    };
    // Six sets give five keys, because the second set of UserInteger 1 replaced the value in
    // place.
    EXPECT_EQ(keysOf(storage), expected);

    int32_t value = 0;
    EXPECT_EQ(storage.get(ZDraw::StateUserInteger, 1, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 3);
}

TEST(StateStorage, WalkVisitsInKeyOrderAndStopsAtTheFirstFailure)
{
    StateStorage storage;
    // Set in the reverse of the expected walk: the bool Fog comes first by type, then FogStart
    // before FogEnd by identifier.
    ASSERT_EQ(storage.set(ZDraw::StateFogEnd, 0, 1.0f), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateFogStart, 0, 2.0f), ZUtils::kSuccess);
    ASSERT_EQ(storage.set(ZDraw::StateFog, 0, true), ZUtils::kSuccess);

    std::vector<uint32_t> visited;
    const ZUtils::Result result = storage.forEach([&](const ZDraw::StateKey& key, auto& value) {
        visited.push_back(key.id);
        // The callback is instantiated for each value type, so the float assignment must be
        // compiled only where the value is a float.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
            value = 9.0f; // what a capture does
            return key.id == ZDraw::StateFogEnd ? ZUtils::kFailure : ZUtils::kSuccess;
        }
        return ZUtils::kSuccess;
    });
    EXPECT_EQ(result, ZUtils::kFailure);
    EXPECT_EQ(visited, (std::vector<uint32_t>{ZDraw::StateFog, ZDraw::StateFogStart, ZDraw::StateFogEnd}));
    // The callback received a reference to the stored value, so what it wrote stays even though
    // the walk ended in failure.
    float start = 0.0f;
    EXPECT_EQ(storage.get(ZDraw::StateFogStart, 0, start), ZUtils::kSuccess);
    EXPECT_EQ(start, 9.0f);
}

} // namespace
