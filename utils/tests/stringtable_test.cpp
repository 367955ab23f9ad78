// The string table: entries by identifier, groups, lists.
#include <gtest/gtest.h>

#include "zutils/Collectors.h"
#include "zutils/StringTable.h"

#include "StringTableImpl.h"

namespace {

using ZUtils::Ptr;
using ZUtils::StringTable;

// Builds the implementation directly instead of going through CStringTable, so entries made in one
// test are not there in the next.
Ptr<StringTable> freshTable()
{
    return ZUtils::make<ZUtils::StringTableImpl>();
}

TEST(StringTable, MissingEntriesReadEmpty)
{
    Ptr<StringTable> table = freshTable();
    const char* text = table->getString(42);
    // An identifier without an entry reads as an empty string and not as null, so callers can use
    // the result without a null check.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    // The read above must not have created an entry, or this add would be refused. A stored empty
    // text then reads the same as no entry, so getString cannot tell the two apart.
    EXPECT_EQ(table->add("menus", 42, ""), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(42), "");
}

TEST(StringTable, AnIdentifierBelongsToOneGroup)
{
    Ptr<StringTable> table = freshTable();
    EXPECT_EQ(table->add("menus", 7, "Quit"), ZUtils::kSuccess);
    EXPECT_EQ(table->add("dialogs", 7, "Leave"), ZUtils::kStringEntryExists);
    // The owning group is refused as well: add never replaces a text, and "Quit" stays.
    EXPECT_EQ(table->add("menus", 7, "Leave"), ZUtils::kStringEntryExists);
    EXPECT_STREQ(table->getString(7), "Quit");
    // Dropping the refusing group leaves the entry; dropping its own group removes it.
    EXPECT_EQ(table->removeGroup("dialogs"), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(7), "Quit");
    EXPECT_EQ(table->removeGroup("menus"), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(7), "");
    // Once its group is gone the identifier is free, so the group refused before can now take it.
    EXPECT_EQ(table->add("dialogs", 7, "Leave"), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(7), "Leave");
}

TEST(StringTable, RemovingAGroupKeepsTheOthers)
{
    Ptr<StringTable> table = freshTable();
    table->add("menus", 1, "Open");
    table->add("menus", 2, "Close");
    table->add("help", 3, "About");
    EXPECT_EQ(table->removeGroup("menus"), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(1), "");
    EXPECT_STREQ(table->getString(2), "");
    EXPECT_STREQ(table->getString(3), "About");
    // Removing an unknown group counts as success and touches no entry.
    EXPECT_EQ(table->removeGroup("no such group"), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(3), "About");
}

TEST(StringTable, AddListPairsByPositionUntilEitherEnds)
{
    Ptr<StringTable> table = freshTable();
    ZUtils::CUInt32Collector ids;
    ZUtils::CStringCollector texts;
    // Three identifiers meet two texts: 10 and 11 are paired, 12 has no partner and gets no entry,
    // and the call still succeeds.
    const uint32_t idValues[] = {10, 11, 12};
    const char* textValues[] = {"ten", "eleven"};
    ids->add(3, idValues);
    texts->add(2, textValues);
    EXPECT_EQ(table->addList("numbers", ids.get(), texts.get()), ZUtils::kSuccess);
    EXPECT_STREQ(table->getString(10), "ten");
    EXPECT_STREQ(table->getString(11), "eleven");
    EXPECT_STREQ(table->getString(12), "");

    // A list meeting an identifier that has an entry stops there, keeping the pairs before.
    ZUtils::CUInt32Collector moreIds;
    ZUtils::CStringCollector moreTexts;
    // 20 is stored, 11 already belongs to "numbers" and ends the call, and 21 is not reached
    // although it is free.
    const uint32_t moreIdValues[] = {20, 11, 21};
    const char* moreTextValues[] = {"twenty", "again", "twenty-one"};
    moreIds->add(3, moreIdValues);
    moreTexts->add(3, moreTextValues);
    EXPECT_EQ(table->addList("more", moreIds.get(), moreTexts.get()), ZUtils::kStringEntryExists);
    EXPECT_STREQ(table->getString(20), "twenty");
    EXPECT_STREQ(table->getString(11), "eleven");
    EXPECT_STREQ(table->getString(21), "");

    // Groups filled by lists are dropped as a whole.
    table->removeGroup("numbers");
    EXPECT_STREQ(table->getString(10), "");
    // The pair stored before the refusal stays in "more", so removing "numbers" does not touch it.
    EXPECT_STREQ(table->getString(20), "twenty");
}

TEST(StringTable, TheProcessWideTableIsASingleton)
{
    ZUtils::CStringTable table;
    ASSERT_TRUE(table);
    ZUtils::CStringTable again;
    EXPECT_EQ(again.get(), table.get());
    EXPECT_EQ(table->add("test", 0x7F000001, "shared"), ZUtils::kSuccess);
    EXPECT_STREQ(again->getString(0x7F000001), "shared");
    // Other holders share this table, so the test takes its entry out; left there, a later add of
    // the same identifier would be refused.
    table->removeGroup("test");
}

} // namespace
