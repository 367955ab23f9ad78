// Stored references: a stored object refers to an object of any database by its
// identifiers and finds it again after loading.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "zstore/Ref.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

// storeHolderOfTarget() leaves only the two identifiers behind. Each test then loads what it wants
// held, and that decides whether resolve() meets the target in memory or has to fetch it.
class StoredReferenceTest : public TwoDatabasesTest {
protected:
    // A holder in B referring to a target in A, both stored; nothing stays in memory.
    void storeHolderOfTarget(uint32_t value)
    {
        auto target = a->createNode(value, "target");
        auto holder = b->createNode(0);
        nodeOf(holder.get())->ref = target.get();
        // The identifiers are copied out while both objects are still held. The local pointers end
        // with this method, and the two fields are then the way back to the objects.
        targetOid = storableOf(target.get())->getOid();
        holderOid = storableOf(holder.get())->getOid();
        ASSERT_EQ(nodeOf(holder.get())->ref.oid(), targetOid);
        ASSERT_EQ(a->flush(), ZUtils::kSuccess);
        ASSERT_EQ(b->flush(), ZUtils::kSuccess);
    }

    uint32_t targetOid = 0;
    uint32_t holderOid = 0;
};

TEST_F(StoredReferenceTest, FoundAgainInItsOpenDatabase)
{
    storeHolderOfTarget(11);
    ASSERT_FALSE(a->inMemory(targetOid));
    // This pointer keeps the target in memory for the rest of the test, so resolve() can be
    // checked to give this very object and not a second copy.
    auto target = a->node(targetOid);

    auto holder = b->node(holderOid);
    ZStore::Ref<ZIO::Persistent>& ref = nodeOf(holder.get())->ref;
    ZUtils::UUID aId{};
    a->getDatabaseId(&aId);
    EXPECT_EQ(ref.oid(), targetOid);
    EXPECT_EQ(ref.databaseId(), aId);
    // Loading the holder restores only the identifiers; the object pointer stays null until
    // resolve() is called.
    EXPECT_EQ(ref.get(), nullptr);
    ASSERT_EQ(ref.resolve(), ZUtils::kSuccess);
    EXPECT_EQ(ref.get(), target.get());
}

TEST_F(StoredReferenceTest, LoadedThroughTheWorkQueueWhenNotInMemory)
{
    storeHolderOfTarget(12);
    auto holder = b->node(holderOid);
    // The target is not loaded yet, so the resolve() below has to fetch it, and the value 12 shows
    // that its stored state came with it.
    ASSERT_FALSE(a->inMemory(targetOid));
    ZStore::Ref<ZIO::Persistent>& ref = nodeOf(holder.get())->ref;
    ASSERT_EQ(ref.resolve(), ZUtils::kSuccess);
    ASSERT_NE(nodeOf(ref.get()), nullptr);
    EXPECT_EQ(nodeOf(ref.get())->value, 12u);
    // Resolving again touches no database.
    a = nullptr;
    EXPECT_EQ(ref.resolve(), ZUtils::kSuccess);
}

TEST_F(StoredReferenceTest, AnUnopenedDatabaseIsAskedForOnEveryResolve)
{
    storeHolderOfTarget(13);
    auto holder = b->node(holderOid);
    ZStore::Ref<ZIO::Persistent> ref = nodeOf(holder.get())->ref;
    const ZUtils::UUID wanted = ref.databaseId();
    a = nullptr;

    ScopedRecorder asked(ZStore::kObjectWantedMessage);
    EXPECT_EQ(ref.resolve(), ZStore::kNothingFound);
    // A miss is not remembered: the second call asks again, hence the two messages counted below.
    EXPECT_EQ(ref.resolve(), ZStore::kNothingFound);
    asked.recorder->dispatch();
    ASSERT_EQ(asked.recorder->received.size(), 2u);
    EXPECT_EQ(asked.recorder->received[0].oid, targetOid);
    EXPECT_EQ(asked.recorder->received[0].databaseId, wanted);
    EXPECT_FALSE(asked.recorder->received[0].hasDatabase);
}

TEST_F(StoredReferenceTest, WithoutIdentifiersNothingIsAskedFor)
{
    ScopedRecorder asked(ZStore::kObjectWantedMessage);
    ZStore::Ref<ZIO::Persistent> empty;
    EXPECT_FALSE(empty.hasIdentifier());
    // kFailure marks a reference that has nothing to look for; one with identifiers whose object
    // cannot be found gives kNothingFound instead.
    EXPECT_EQ(empty.resolve(), ZUtils::kFailure);
    asked.recorder->dispatch();
    EXPECT_TRUE(asked.recorder->received.empty());
}

TEST_F(StoredReferenceTest, AnObjectThatIsNotStoredTravelsEmbedded)
{
    // Declared outside the block so that it outlives the holder and the leaf, whose pointers end
    // there. What follows then works from the stored form.
    uint32_t holderId;
    {
        auto holder = b->createNode(0);
        auto leaf = make<TestLeaf>(nullptr);
        leaf->value = 21;
        nodeOf(holder.get())->ref = leaf.get();
        EXPECT_EQ(nodeOf(holder.get())->ref.oid(), 0u);
        EXPECT_TRUE(nodeOf(holder.get())->ref.databaseId().isNull());
        holderId = storableOf(holder.get())->getOid();
        ASSERT_EQ(b->flush(), ZUtils::kSuccess);
    }
    auto holder = b->node(holderId);
    ZStore::Ref<ZIO::Persistent>& ref = nodeOf(holder.get())->ref;
    // An embedded object comes back together with its holder, so get() answers before resolve()
    // was ever called.
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(static_cast<TestLeaf*>(ref.get())->value, 21u);
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(ref.resolve(), ZUtils::kSuccess);
}

TEST_F(StoredReferenceTest, EqualityAndAssignment)
{
    auto target = a->createNode(1);
    ZStore::Ref<ZIO::Persistent> resolved(target.get());
    ZStore::Ref<ZIO::Persistent> byId;
    byId.setIdentity(resolved.oid(), resolved.databaseId());
    EXPECT_TRUE(resolved == byId);
    EXPECT_TRUE(byId == resolved);

    // An equal reference lends its object to one that has none.
    byId = resolved;
    EXPECT_EQ(byId.get(), target.get());

    auto leaf = make<TestLeaf>(nullptr);
    ZStore::Ref<ZIO::Persistent> embedded(leaf.get());
    ZStore::Ref<ZIO::Persistent> none;
    // Neither side has identifiers, so comparing those alone would make the two equal; the object
    // has to count as well.
    EXPECT_FALSE(embedded == none);
    // byId still carries the target's identity here. The assignment must replace identity and
    // object together, which is why oid() drops to 0.
    byId = embedded;
    EXPECT_EQ(byId.get(), leaf.get());
    EXPECT_EQ(byId.oid(), 0u);
}

} // namespace
} // namespace StoreTest
