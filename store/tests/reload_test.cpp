// Reloading: objects in memory are decoded again from their stored forms, into the
// objects that are there, following the objects they reach.
#include <gtest/gtest.h>

#include <vector>

#include "StoreTestSupport.h"
#include "zutils/WorkQueue.h"

namespace StoreTest {
namespace {

class ReloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Journal::instance().clear();
        database = TestDatabase::create();
    }

    void TearDown() override
    {
        if (third)
            nodeOf(third.get())->next.reset(); // ends a cycle in memory
    }

    // A chain first → second → third (→ first when `cycle`), stored with the values
    // 1, 2 and 3.
    void storeChain(bool cycle = false)
    {
        first = database->createNode(1);
        second = database->createNode(2);
        third = database->createNode(3);
        nodeOf(first.get())->next.reset(second.get());
        nodeOf(second.get())->next.reset(third.get());
        if (cycle)
            nodeOf(third.get())->next.reset(first.get());
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        // Changes in memory only.
        nodeOf(first.get())->value = 10;
        nodeOf(second.get())->value = 20;
        nodeOf(third.get())->value = 30;
    }
    uint32_t value(ZIO::Persistent* node) { return nodeOf(node)->value; }

    ZUtils::Ptr<TestDatabase> database;
    ZUtils::Ptr<ZIO::Persistent> first, second, third;
};

TEST_F(ReloadTest, AnObjectIsDecodedAgainIntoItself)
{
    auto alone = database->createNode(5);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    TestNode* node = nodeOf(alone.get());
    node->value = 6;
    ASSERT_EQ(storableOf(alone.get())->reload(0), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(alone.get()), node);
    EXPECT_EQ(node->value, 5u);
    EXPECT_EQ(Journal::instance().nodesMade, 1u);
}

TEST_F(ReloadTest, UnmodifiedObjectsAreScannedAndModifiedOnesDecodedAgain)
{
    storeChain();
    storableOf(third.get())->setModified(true);
    ASSERT_EQ(storableOf(first.get())->reload(0), ZUtils::kSuccess);
    EXPECT_EQ(value(first.get()), 1u);
    EXPECT_EQ(value(second.get()), 20u); // only scanned
    EXPECT_EQ(value(third.get()), 3u);   // reached through the scan, modified
    // Pointers held in memory are kept.
    EXPECT_EQ(nodeOf(first.get())->next.get(), second.get());
}

TEST_F(ReloadTest, FlagsTwoDecodeEveryObjectReachedOnceAlsoInCycles)
{
    storeChain(true);
    Journal::instance().clear();
    ASSERT_EQ(storableOf(first.get())->reload(2), ZUtils::kSuccess);
    EXPECT_EQ(value(first.get()), 1u);
    EXPECT_EQ(value(second.get()), 2u);
    EXPECT_EQ(value(third.get()), 3u);
    EXPECT_EQ(Journal::instance().loaded.size(), 3u);
    EXPECT_EQ(nodeOf(third.get())->next.get(), first.get());
}

TEST_F(ReloadTest, ANullPointerTakesTheStoredObject)
{
    storeChain();
    nodeOf(first.get())->next.reset();
    ASSERT_EQ(storableOf(first.get())->reload(2), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(first.get())->next.get(), second.get());
    EXPECT_EQ(value(second.get()), 2u);
}

TEST_F(ReloadTest, ThroughAQueueOneEntryPerStep)
{
    storeChain();
    ZUtils::Ptr<ZUtils::WorkItem> reloader;
    ASSERT_EQ(storableOf(first.get())->createReloader(2, reloader.put()), ZUtils::kSuccess);
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    queue->submit(reloader.get(), nullptr, handle.put(), nullptr);
    ASSERT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
    EXPECT_EQ(value(first.get()), 1u);
    EXPECT_EQ(value(second.get()), 2u);
    EXPECT_EQ(value(third.get()), 3u);
    // Done: a further call finds nothing pending.
    EXPECT_EQ(reloader->process(nullptr, nullptr), ZUtils::kSuccess);
}

} // namespace
} // namespace StoreTest
