// The user-state table's stored form through both codecs: key order, every value of
// each type, and reading that replaces the table.
#include <gtest/gtest.h>

#include <string>

#include "UserStateTable.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::SymbolSlotKey;
using ZRender::UserStateDescription;
using ZRender::UserStateTable;
using ZUtils::Ptr;

// Writes the table through a codec of the class and reads it into `into`; the written
// bytes are returned (empty on failure).
std::string roundTrip(UserStateTable& table, const ZUtils::UUID& codecClass, UserStateTable& into)
{
    std::string bytes;
    // The first callback writes `table`, the second reads into `into`, and `bytes` receives what
    // was written in between.
    ZUtils::Result result = ZIOTest::rewrite(
        codecClass, [&](ZIO::Codec* codec) { return ZRender::persistUserStates(codec, table); },
        [&](ZIO::Codec* codec) { return ZRender::persistUserStates(codec, into); }, &bytes);
    // Bytes gathered before a failure are dropped, so callers need to test only for an empty
    // string.
    return ZUtils::succeeded(result) ? bytes : std::string();
}

TEST(UserStateTable, EveryTypeRoundTripsInKeyOrder)
{
    ZUtils::CSymbolManager symbols;
    uint32_t tint = symbols->intern("testTint");
    uint32_t bias = symbols->intern("testBias");
    UserStateTable table;
    // Slot 2 goes in before slot 1, so insertion order differs from key order. The reference is
    // used again after three more insertions, so the table must keep its entries in place as it
    // grows.
    UserStateDescription& grid = table[{tint, 2}];
    grid.type = 6;
    grid.description = "grid cells";
    // Every component is distinct: i = 1 gives 11, 12, 13, -14. A swapped vector or a lost sign
    // would therefore show up.
    for (int i = 0; i < 3; ++i)
        grid.integers[i] = ZMath::Vec4<int32_t>(10 * i + 1, 10 * i + 2, 10 * i + 3, -(10 * i + 4));
    UserStateDescription& on = table[{tint, 1}];
    on.type = 1;
    on.defaultBool = true;
    UserStateDescription& level = table[{bias, 0}];
    level.type = 3;
    level.floats[0].x = 0.5f;
    level.floats[1].x = -1.0f;
    level.floats[2].x = 2.0f;
    UserStateDescription& frame = table[{bias, 7}];
    frame.type = 5;
    frame.matrix[3] = ZMath::Vec4f(1.0f, 2.0f, 3.0f, 1.0f);

    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        UserStateTable read;
        // This key is absent from the written table, so a read that merged instead of replacing
        // would leave five entries, not four.
        read[{symbols->intern("testStale"), 0}].type = 2;
        std::string bytes = roundTrip(table, codec, read);
        ASSERT_FALSE(bytes.empty());
        // The size is checked before the lookups below, because operator[] would add a default
        // entry for a missing key and hide the loss.
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read.count((SymbolSlotKey{symbols->intern("testStale"), 0})), 0u);
        const UserStateDescription& readGrid = read[{tint, 2}];
        EXPECT_EQ(readGrid.description, "grid cells");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(readGrid.integers[i].x, grid.integers[i].x);
            EXPECT_EQ(readGrid.integers[i].w, grid.integers[i].w);
        }
        EXPECT_TRUE(read[(SymbolSlotKey{tint, 1})].defaultBool);
        const UserStateDescription& readLevel = read[SymbolSlotKey{bias, 0}];
        EXPECT_EQ(readLevel.floats[1].x, -1.0f);
        EXPECT_EQ(readLevel.floats[2].x, 2.0f);
        EXPECT_EQ(read[(SymbolSlotKey{bias, 7})].matrix[3].y, 2.0f);
    }

    UserStateTable ignored;
    std::string xml = roundTrip(table, ZIO::CXMLCodec::kCLSID, ignored);
    // testTint was bound first, so its identifier is the smaller one.
    size_t slotOne = xml.find("name=\"slot\">1<");
    size_t slotTwo = xml.find("name=\"slot\">2<");
    ASSERT_NE(slotOne, std::string::npos);
    // Slot 2 of testTint was inserted first, so slot 1 can come first in the text only if the
    // entries are written by key.
    EXPECT_LT(slotOne, slotTwo);
    // Symbols are ordered by identifier, not by spelling: alphabetically testBias would come
    // first.
    EXPECT_LT(xml.find("testTint"), xml.find("testBias"));
    EXPECT_NE(xml.find("maximumValue[3]"), std::string::npos);
}

TEST(UserStateTable, EmptyTableIsASizeOfZero)
{
    UserStateTable table;
    UserStateTable read;
    // The entry put in beforehand makes the emptiness check below meaningful, since it shows that
    // reading zero entries still clears the table.
    read[{1, 1}].type = 1;
    std::string xml = roundTrip(table, ZIO::CXMLCodec::kCLSID, read);
    ASSERT_FALSE(xml.empty());
    EXPECT_TRUE(read.empty());
    // An empty table is still written under its name, not left out.
    EXPECT_NE(xml.find("userStates"), std::string::npos);
}

} // namespace
