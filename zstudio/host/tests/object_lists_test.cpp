// The host's object lists and sets as the editors make them by class id, over the
// entries of an open database: entries in order with their flags, each listed once;
// a set showing the list it holds as the list is now.
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "ztest/TestSupport.h"

namespace {

// Each test starts with a window on a freshly opened samples database and two of its entries,
// looked up by name, to put into lists.
class HostObjectLists : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper only returns from the helper; the macro also ends
        // SetUp, so no entry is looked up without an open database.
        ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(mWindow, mFolder / "samples.zml2"));
        mFirst = HostTest::entryNamed("first");
        mSecond = HostTest::entryNamed("second");
        ASSERT_TRUE(mFirst && mSecond);
    }

    // Members are destroyed in reverse order, so the window goes before the folder its database
    // file lies in.
    ZTest::TempFolder mFolder;
    ZStudioHost::MainWindow mWindow;
    ZStudio::Entry* mFirst = nullptr;
    ZStudio::Entry* mSecond = nullptr;
};

TEST_F(HostObjectLists, ListEntriesInOrderOnceWithTheirFlags)
{
    ZUtils::Ptr<ZStudio::ObjectList> list(ZStudio::kObjectListClass), other(ZStudio::kObjectListClass);
    ASSERT_TRUE(list && other);
    EXPECT_NE(list.get(), other.get()) << "a new list each time";
    EXPECT_EQ(list->add(nullptr, 1), ZUtils::kInvalidData);
    EXPECT_EQ(list->add(mSecond, 1), ZUtils::kSuccess);
    EXPECT_EQ(list->add(mFirst, 0), ZUtils::kSuccess);
    // The adds (second, 1), (first, 0), (second, 3) leave two entries: second at 0 with flags 3,
    // first at 1 with flags 0.
    EXPECT_EQ(list->add(mSecond, 3), ZUtils::kSuccess) << "listed again: its place kept, its flags new";
    ASSERT_EQ(list->getCount(), 2u);
    struct Expected {
        ZStudio::Entry* entry;
        uint32_t flags;
    };
    const Expected expected[] = {{mSecond, 3}, {mFirst, 0}};
    for (uint32_t i = 0; i < 2; ++i) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        // No add uses 99, so a get that leaves the flags unwritten fails the comparison.
        uint32_t flags = 99;
        ASSERT_EQ(list->get(i, entry.put(), &flags), ZUtils::kSuccess);
        EXPECT_EQ(entry.get(), expected[i].entry) << i;
        EXPECT_EQ(flags, expected[i].flags) << i;
    }
    ZUtils::Ptr<ZStudio::Entry> beyond;
    // Index 2 equals the count, the first one out of range.
    EXPECT_EQ(list->get(2, beyond.put(), nullptr), ZUtils::kInvalidData);
    EXPECT_FALSE(beyond);
    EXPECT_TRUE(list->contains(mFirst));
    EXPECT_FALSE(other->contains(mFirst));
}

TEST_F(HostObjectLists, ASetShowsTheListItHoldsAsItIsNow)
{
    ZUtils::Ptr<ZStudio::ObjectSet> set(ZStudio::kObjectSetClass);
    ZUtils::Ptr<ZStudio::ObjectList> list(ZStudio::kObjectListClass);
    ASSERT_TRUE(set && list);
    ZUtils::Ptr<ZStudio::Entry> entry;
    EXPECT_EQ(set->getCount(), 0u);
    EXPECT_EQ(set->getEntry(0, entry.put()), ZUtils::kInvalidData) << "no list, nothing shown";
    ASSERT_EQ(set->setList(list.get()), ZUtils::kSuccess);
    // Added only after setList, so a set that had copied the list would still count 0.
    list->add(mFirst, 1);
    list->add(mSecond, 1);
    ASSERT_EQ(set->getCount(), 2u) << "what was added after it was given";
    ASSERT_EQ(set->getEntry(1, entry.put()), ZUtils::kSuccess);
    EXPECT_EQ(entry.get(), mSecond);
    ZUtils::Ptr<ZStudio::ObjectList> shown;
    ASSERT_EQ(set->getList(shown.put()), ZUtils::kSuccess);
    EXPECT_EQ(shown.get(), list.get());
    // The set keeps the list after its maker let it go.
    list = nullptr;
    // This reference would keep the list alive too, and the count below would then prove nothing
    // about the set's own hold.
    shown = nullptr;
    EXPECT_EQ(set->getCount(), 2u);
    // A null list is accepted and empties the set: its count goes from 2 to 0.
    set->setList(nullptr);
    EXPECT_EQ(set->getCount(), 0u);
}

} // namespace
