// The database codec: references become object ids and cross-database reference
// numbers in the stored form and objects again when loaded, with or without a work
// queue, and every post-load call runs after the objects it refers to.
#include <gtest/gtest.h>

#include <vector>

#include "DBCodec.h"
#include "StoreTestSupport.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/WorkQueue.h"

namespace StoreTest {
namespace {

// Call it while the node is still held. The tests save the ids in variables that outlive the nodes
// and later load by those numbers.
uint32_t oidOf(ZUtils::Unknown* object)
{
    return storableOf(object)->getOid();
}

// Passes every process call on to a load item and notes the results.
class RecordingItem final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    // Keeps its own reference, so the load item lives as long as the queue holds this wrapper.
    explicit RecordingItem(ZUtils::WorkItem* item) : mItem(item) {}
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* entry) override
    {
        // The result is handed back unchanged because the queue acts on it: kWorkNotFinished means
        // that the item is processed again later. A load that steps back once therefore leaves the
        // two entries kWorkNotFinished and kSuccess.
        ZUtils::Result result = mItem->process(queue, entry);
        results.push_back(result);
        return result;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override { return mItem->cancel(queue); }

    std::vector<ZUtils::Result> results;

private:
    ZUtils::Ptr<ZUtils::WorkItem> mItem;
};

// Builds on the two databases a and b of its base class. The tests create nodes in an inner scope,
// store them, and then load them again from their stored form by id.
class DatabaseCodecTest : public TwoDatabasesTest {
protected:
    // Writes both databases and drops every object no one else holds.
    void storeAndUnload()
    {
        // Nodes still held by the caller stay in memory, so their scope has to end first. A failed
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(a->flush(), ZUtils::kSuccess);
        ASSERT_EQ(b->flush(), ZUtils::kSuccess);
        // Cleared last, so the journal afterwards holds only what the reloading does.
        Journal::instance().clear();
    }

    // Loads a node through the background work queue; the load item's results.
    std::vector<ZUtils::Result> loadQueued(uint32_t oid, ZUtils::Ptr<ZIO::Persistent>& node, bool raised = false)
    {
        ZUtils::Ptr<ZUtils::WorkItem> item;
        // Nothing is loaded yet: the item keeps the address of node and fills it when processed,
        // so node has to stay in place until the wait is over.
        EXPECT_EQ(a->getObjectLater(oid, ZIO::Persistent::kIID, node.putVoid(), item.put()), ZUtils::kSuccess);
        auto recording = make<RecordingItem>(item.get());
        ZUtils::CBackgroundWorkQueue queue;
        if (raised)
            queue->raisePriority();
        ZUtils::Ptr<ZUtils::WorkHandle> handle;
        // Any result that is not negative counts as accepted.
        EXPECT_GE(queue->submit(recording.get(), nullptr, handle.put(), nullptr), 0);
        // The results are collected without a lock while the queue runs the item, so they may be
        // read only after this wait.
        EXPECT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
        if (raised)
            queue->restorePriority();
        return recording->results;
    }
};

TEST_F(DatabaseCodecTest, ReferencesBecomeIdsAndComeBack)
{
    // Declared outside the block because the ids are needed after the nodes are gone.
    uint32_t first, second, remote, remoteWeak;
    {
        auto node = a->createNode(1);
        auto next = a->createNode(2);
        // The name is given so that it can be found again in the record for this reference; object
        // records keep the target's name besides its id.
        auto other = b->createNode(3, "remote");
        auto weak = b->createNode(4);
        TestNode* n = nodeOf(node.get());
        n->next.reset(next.get());
        n->other.reset(other.get());
        auto leaf = make<TestLeaf>(nullptr);
        leaf->value = 77;
        n->embedded.reset(leaf.get());
        first = oidOf(node.get());
        second = oidOf(next.get());
        remote = oidOf(other.get());
        remoteWeak = oidOf(weak.get());
        n->plain = second;
        n->weakOid = remoteWeak;
        b->getDatabaseId(&n->weakDatabase);
    }
    storeAndUnload();
    // Makes sure that the load below has to read the stored forms and does not just find the old
    // objects.
    ASSERT_FALSE(a->inMemory(first) || a->inMemory(second) || b->inMemory(remote));
    // The pointer to the other database's object became reference number 1 (the
    // weak reference to the other one number 2).
    ASSERT_EQ(a->header()->objectRecords().count(), 2u);
    EXPECT_EQ(a->header()->objectRecords()[0].targetOid, remote);
    EXPECT_STREQ(a->header()->objectRecords()[0].name.utf8(), "remote");

    auto loaded = a->node(first);
    TestNode* n = nodeOf(loaded.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value, 1u);
    ASSERT_TRUE(n->next);
    EXPECT_EQ(nodeOf(n->next.get())->value, 2u);
    ASSERT_TRUE(n->other);
    EXPECT_EQ(nodeOf(n->other.get())->value, 3u);
    // A plain id within the same database comes back as the number it was; nothing is loaded for
    // it by the codec.
    EXPECT_EQ(n->plain, second);
    // A weak reference gives the pair without loading anything.
    ZUtils::UUID bId{};
    b->getDatabaseId(&bId);
    EXPECT_EQ(n->weakOid, remoteWeak);
    EXPECT_EQ(n->weakDatabase, bId);
    EXPECT_FALSE(b->inMemory(remoteWeak));
    // The embedded object, coded twice, is decoded and told once.
    ASSERT_TRUE(n->embedded);
    EXPECT_EQ(static_cast<TestLeaf*>(n->embedded.get())->value, 77u);
    EXPECT_EQ(Journal::instance().leavesLoaded, 1u);

    // Without a queue the referenced objects load first, inside the decoding.
    const auto& loadedOrder = Journal::instance().loaded;
    // Three nodes: next, other and the node itself. The weak target is not loaded, and the leaf is
    // counted separately in leavesLoaded.
    ASSERT_EQ(loadedOrder.size(), 3u);
    EXPECT_EQ(loadedOrder.back().value, 1u);
    EXPECT_TRUE(loadedOrder.back().nextWasSet);
    EXPECT_EQ(Journal::instance().nodesMade, 3u);
}

// The same order as without a queue, reached in another way: the item of node 1 returns
// unfinished, an item for node 2 runs, and node 1 gets its post-load call on a later attempt, when
// next is set.
TEST_F(DatabaseCodecTest, QueuedLoadWaitsForTheObjectsItRefersTo)
{
    uint32_t first;
    {
        auto node = a->createNode(1);
        auto next = a->createNode(2);
        nodeOf(node.get())->next.reset(next.get());
        first = oidOf(node.get());
    }
    storeAndUnload();
    ZUtils::Ptr<ZIO::Persistent> loaded;
    std::vector<ZUtils::Result> results = loadQueued(first, loaded);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(nodeOf(loaded.get())->next);
    // The loader stepped back while the referenced object was loaded by its own item.
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results.front(), ZUtils::kWorkNotFinished);
    EXPECT_EQ(results.back(), ZUtils::kSuccess);
    const auto& order = Journal::instance().loaded;
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].value, 2u);
    EXPECT_EQ(order[1].value, 1u);
    EXPECT_TRUE(order[1].nextWasSet);
}

// Loads the same pair of nodes in three ways and expects the same outcome each time: both loaded,
// each decoded once, and the pointer that would close the cycle left null.
class CycleTest : public DatabaseCodecTest {
protected:
    // Two stored nodes that refer to each other; neither is in memory afterwards.
    void storeCycle()
    {
        auto node = a->createNode(1);
        auto next = a->createNode(2);
        nodeOf(node.get())->next.reset(next.get());
        // Closes the cycle, which from here on keeps both nodes alive until one of the pointers is
        // cleared.
        nodeOf(next.get())->next.reset(node.get());
        first = oidOf(node.get());
        second = oidOf(next.get());
        storeAndUnload();
        // Has to come after the write, or the stored form would lack the cycle. The node is not
        // marked as modified, so the stored form keeps the reference while both nodes are released
        // at the end of this method.
        nodeOf(next.get())->next.reset();
    }
    void expectLoadedOnce(ZIO::Persistent* loaded)
    {
        ASSERT_TRUE(loaded);
        TestNode* n = nodeOf(loaded);
        ASSERT_TRUE(n->next);
        // From first, next leads to second, but second's next stays null. Both entries
        // nevertheless count as loaded and not as failed.
        EXPECT_FALSE(nodeOf(n->next.get())->next);
        // Two and no more: meeting first again while decoding second must not make another
        // instance of it.
        EXPECT_EQ(Journal::instance().nodesMade, 2u);
        EXPECT_EQ(a->state(first), ZStore::DBObject::Loaded);
        EXPECT_EQ(a->state(second), ZStore::DBObject::Loaded);
    }

    uint32_t first = 0;
    uint32_t second = 0;
};

TEST_F(CycleTest, WithoutAQueue)
{
    storeCycle();
    ASSERT_FALSE(a->inMemory(first));
    auto loaded = a->node(first);
    expectLoadedOnce(loaded.get());
}

TEST_F(CycleTest, ThroughAQueue)
{
    storeCycle();
    ZUtils::Ptr<ZIO::Persistent> loaded;
    std::vector<ZUtils::Result> results = loadQueued(first, loaded);
    expectLoadedOnce(loaded.get());
    // Only the last result is fixed; attempts that stepped back may come before it.
    EXPECT_EQ(results.back(), ZUtils::kSuccess);
}

// Each of the two loads needs the other. If neither gave way they would be put back again and
// again and the wait inside loadQueued would not return, so getting past that call is part of what
// is tested.
TEST_F(CycleTest, ThroughAQueueOfRaisedPriorityEnds)
{
    storeCycle();
    ZUtils::Ptr<ZIO::Persistent> loaded;
    std::vector<ZUtils::Result> results = loadQueued(first, loaded, true);
    expectLoadedOnce(loaded.get());
    EXPECT_EQ(results.back(), ZUtils::kSuccess);
}

TEST_F(DatabaseCodecTest, MissingObjectsAreAskedForAndLeftNull)
{
    // Set up before the load, so that the message sent during it is caught.
    ScopedRecorder wanted(ZStore::kObjectWantedMessage);
    uint32_t first, missing, remote;
    {
        auto node = a->createNode(1);
        auto next = a->createNode(2);
        auto other = b->createNode(3);
        nodeOf(node.get())->next.reset(next.get());
        nodeOf(node.get())->other.reset(other.get());
        first = oidOf(node.get());
        missing = oidOf(next.get());
        remote = oidOf(other.get());
    }
    storeAndUnload();
    // Two ways for a target to be missing: next belongs to a database that is present but has lost
    // its stored form, while other's whole database goes away with the next statement.
    a->forgetStoredForm(missing);
    b = nullptr; // the other database is no longer connected
    // Keeps the missing object's entry in memory to see how its load ends.
    ZIO::Persistent* unused = nullptr;
    // This item is never processed, so nothing is written to unused; it is only kept for the entry
    // it refers to.
    ZUtils::Ptr<ZUtils::WorkItem> holder;
    ASSERT_EQ(a->getObjectLater(missing, ZIO::Persistent::kIID, reinterpret_cast<void**>(&unused), holder.put()),
              ZUtils::kSuccess);

    auto loaded = a->node(first);
    // Missing targets do not fail the load of the object that refers to them; it arrives with null
    // pointers in their place.
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(nodeOf(loaded.get())->next);
    EXPECT_FALSE(nodeOf(loaded.get())->other);
    EXPECT_EQ(a->state(missing), ZStore::DBObject::LoadFailed);
    (void)remote;

    // Messages reach received only when dispatched.
    wanted.recorder->dispatch();
    // One message for two missing targets: only the object of the connected database is asked for,
    // not the one in the database that is gone.
    ASSERT_EQ(wanted.recorder->received.size(), 1u);
    ZUtils::UUID aId{};
    a->getDatabaseId(&aId);
    EXPECT_EQ(wanted.recorder->received[0].oid, missing);
    EXPECT_EQ(wanted.recorder->received[0].databaseId, aId);
    EXPECT_TRUE(wanted.recorder->received[0].hasDatabase);
}

// Both pointers lead to the same object of b, so they share reference number 1 and its record
// counts two uses. Each later write takes one pointer away and the count follows.
TEST_F(DatabaseCodecTest, ReferenceNumbersAreKeptUntilTheNextWrite)
{
    auto node = a->createNode(1);
    auto other = b->createNode(3);
    TestNode* n = nodeOf(node.get());
    n->next.reset(other.get());
    n->other.reset(other.get());
    // The temporary pointer is gone after this statement; entry stays valid because node is held
    // until the end of the test.
    auto* entry = static_cast<ZStore::DBObject*>(storableOf(node.get()).get());

    ASSERT_EQ(a->flush(), ZUtils::kSuccess);
    uint32_t count = 0;
    // The numbers belong to the entry and are read before the next write, which replaces the list.
    const uint32_t* numbers = entry->referenceList(&count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(numbers[0], 1u);
    EXPECT_EQ(numbers[1], 1u);
    EXPECT_EQ(a->header()->objectRecords()[0].uses, 2u);

    n->other.reset();
    // Clearing a pointer does not mark the object by itself; without this call the flush would
    // have no reason to write it again.
    storableOf(node.get())->setModified(true);
    ASSERT_EQ(a->flush(), ZUtils::kSuccess);
    entry->referenceList(&count);
    EXPECT_EQ(count, 1u);
    // The new form holds one reference instead of two, so the count drops from 2 to 1 and the
    // record stays.
    EXPECT_EQ(a->header()->objectRecords()[0].uses, 1u);

    n->next.reset();
    storableOf(node.get())->setModified(true);
    ASSERT_EQ(a->flush(), ZUtils::kSuccess);
    entry->referenceList(&count);
    EXPECT_EQ(count, 0u);
    // With the last use gone the object record goes, and with it the record of the database that
    // it alone was using.
    EXPECT_TRUE(a->header()->objectRecords().empty());
    EXPECT_TRUE(a->header()->databaseRecords().empty());
}

// The destination is empty when the load is asked for and is filled by someone else before the
// item runs.
TEST_F(DatabaseCodecTest, DeliveringIntoAFilledPointerIsALoadingCollision)
{
    uint32_t first;
    {
        auto node = a->createNode(1);
        first = oidOf(node.get());
    }
    storeAndUnload();
    auto stranger = make<TestLeaf>(nullptr);
    ZIO::Persistent* destination = nullptr;
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ASSERT_EQ(a->getObjectLater(first, ZIO::Persistent::kIID, reinterpret_cast<void**>(&destination), item.put()),
              ZUtils::kSuccess);
    // Assigned as a bare pointer without a reference of its own; stranger keeps owning the leaf.
    destination = stranger.get();
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        // Calling process() without a queue runs the load right here.
        EXPECT_EQ(item->process(nullptr, nullptr), ZUtils::kFailure);
    }
    // The pointer that was already there is left alone. Only the delivery failed, so the object
    // itself still counts as loaded.
    EXPECT_EQ(destination, stranger.get());
    EXPECT_EQ(a->state(first), ZStore::DBObject::Loaded);
}

// A node with the value kUnreadable can be written, but its decoding fails.
TEST_F(DatabaseCodecTest, DecodingFailureFailsTheEntry)
{
    uint32_t first;
    {
        auto node = a->createNode(TestNode::kUnreadable);
        first = oidOf(node.get());
    }
    storeAndUnload();
    // Keeps the entry in memory to see how its load ends.
    ZIO::Persistent* unused = nullptr;
    ZUtils::Ptr<ZUtils::WorkItem> holder;
    ASSERT_EQ(a->getObjectLater(first, ZIO::Persistent::kIID, reinterpret_cast<void**>(&unused), holder.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> loaded;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        EXPECT_EQ(a->getObject(first, ZIO::Persistent::kIID, loaded.putVoid()), ZUtils::kFailure);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(a->state(first), ZStore::DBObject::LoadFailed);
    // A later load of the failed entry fails at once, without decoding again.
    Journal::instance().clear();
    EXPECT_EQ(a->getObject(first, ZIO::Persistent::kIID, loaded.putVoid()), ZUtils::kFailure);
    // Decoding would have to make a node first, so a count of 0 shows that it was not even begun.
    EXPECT_EQ(Journal::instance().nodesMade, 0u);
}

} // namespace
} // namespace StoreTest
