// The standard state table and the state-name parser.
#include <gtest/gtest.h>

#include <string>

#include "zdrawstates/States.h"

namespace {

// Ties the identifiers to the table rows. Since rows are found by position, a shifted row shows up
// as a wrong type or element count in one of the sampled cases.
TEST(StateTable, CoversTheStandardRangeWithItsTypes)
{
    EXPECT_TRUE(ZDraw::isStandardState(ZDraw::StateWorldMatrix));
    EXPECT_TRUE(ZDraw::isStandardState(ZDraw::StateLightsTypes));
    EXPECT_FALSE(ZDraw::isStandardState(ZDraw::StateLightsTypes + 1));
    EXPECT_FALSE(ZDraw::isStandardState(ZDraw::StateWorldMatrix - 1));
    // A literal value, so renumbering that moves the last standard identifier fails here even if
    // table and identifiers still agree.
    EXPECT_EQ(ZDraw::StateLightsTypes, 0x20064u);

    struct Case {
        uint32_t id;
        uint32_t type;
        uint32_t elements;
    };
    const Case cases[] = {
        {ZDraw::StateWorldMatrix, ZDraw::kStateMatrix, ZDraw::kSingleValue},
        {ZDraw::StateTextureMatrix, ZDraw::kStateMatrix, 16},
        {ZDraw::StatePaletteMatrix, ZDraw::kStateMatrix, 256},
        {ZDraw::StateFogStart, ZDraw::kStateFloat, ZDraw::kSingleValue},
        {ZDraw::StateDepthFunction, ZDraw::kStateInt, ZDraw::kSingleValue},
        {ZDraw::StateDiffuseColor, ZDraw::kStateVec4f, ZDraw::kSingleValue},
        {ZDraw::StateLightEnabled, ZDraw::kStateBool, ZDraw::kPerLight},
        {ZDraw::StateUserFloat, ZDraw::kStateFloat, 256},
        {0x31000, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZDraw::standardStateType(c.id), c.type) << std::hex << c.id;
        // standardState may only be called inside the range, so for 0x31000 just the type of 0 is
        // checked.
        if (ZDraw::isStandardState(c.id)) {
            EXPECT_EQ(ZDraw::standardState(c.id).elements, c.elements) << std::hex << c.id;
        }
    }
    EXPECT_TRUE(ZDraw::isReadOnlyState(ZDraw::StateNormalMatrix));
    EXPECT_TRUE(ZDraw::isReadOnlyState(ZDraw::StateSceneColor));
    EXPECT_FALSE(ZDraw::isReadOnlyState(ZDraw::StateProjectionMatrix));
}

TEST(StateNames, ParseGivesIdentifierAndIndex)
{
    struct Case {
        const char* text;
        bool found;
        uint32_t id;
        uint32_t index;
    };
    // The last underscore decides the index: nothing after it means 0, while a letter or a number
    // beyond 32 bits makes the whole name unknown.
    const Case cases[] = {
        {"StateWorldMatrix", true, ZDraw::StateWorldMatrix, 0},
        {"StateTextureMatrix_3", true, ZDraw::StateTextureMatrix, 3},
        {"StateTextureMatrix_", true, ZDraw::StateTextureMatrix, 0},
        {"StateUserFloat_255", true, ZDraw::StateUserFloat, 255},
        {"WorldMatrix", false, 0, 0},
        {"StateTextureMatrix_x", false, 0, 0},
        {"StateTextureMatrix_99999999999", false, 0, 0},
        {"StateNoSuchState", false, 0, 0},
        {"State", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        uint32_t index = 0;
        EXPECT_EQ(ZDraw::parseStateName(c.text, id, index), c.found) << c.text;
        // Outputs are compared only for names that were found; the zeros in the other rows claim
        // nothing.
        if (c.found) {
            EXPECT_EQ(id, c.id) << c.text;
            EXPECT_EQ(index, c.index) << c.text;
        }
    }
}

// Also shows that names are unique: the parser returns the first matching row, so a repeated name
// would give the earlier identifier for the later state.
TEST(StateNames, EveryStandardNameParsesBackToItsIdentifier)
{
    for (uint32_t id = ZDraw::kFirstStandardState; ZDraw::isStandardState(id); ++id) {
        // The suffix goes on single-value states as well, which works because the parser does not
        // look at element counts.
        const std::string text = std::string("State") + ZDraw::standardState(id).name + "_7";
        uint32_t parsed = 0;
        uint32_t index = 0;
        ASSERT_TRUE(ZDraw::parseStateName(text.c_str(), parsed, index)) << text;
        EXPECT_EQ(parsed, id);
        EXPECT_EQ(index, 7u);
    }
}

} // namespace
