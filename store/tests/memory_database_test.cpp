// The memory database: objects live only in memory, flush clears the modified
// marks, and the class map lists a class's objects in creation order.
#include <gtest/gtest.h>

#include <vector>

#include "MemoryDatabase.h"
#include "StoreTestSupport.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

// The parameter is the mode the database is opened in. The same sequence runs in each mode, and
// only the modified mark after creation differs.
class MemoryDatabaseModes : public ::testing::TestWithParam<int32_t> {};

TEST_P(MemoryDatabaseModes, CreatesNamesFindsDeletesAndFlushes)
{
    auto database = openMemoryDatabase(GetParam());
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    {
        auto first = createNode(database.get(), 10, "first");
        auto second = createNode(database.get(), 20);
        // Ids start at 1 although the name index is already in use, so the index takes none of the
        // ordinary ids.
        EXPECT_EQ(storableOf(first.get())->getOid(), 1u);
        EXPECT_EQ(storableOf(second.get())->getOid(), 2u);
        // Read-only still allows objects to be created in memory but does not mark them as
        // modified; the other two modes do.
        EXPECT_EQ(storableOf(first.get())->isModified(), GetParam() != ZStore::ReadOnly);
    }
    // The objects stay in memory without outside references, across flushes.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> found;
    ASSERT_EQ(database->getObject(names->lookup("first"), ZIO::Persistent::kIID, found.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(found.get())->value, 10u);
    EXPECT_FALSE(storableOf(found.get())->isModified());
    // The second node has no name and no outside reference, so only the database itself can be
    // keeping it.
    EXPECT_TRUE(database->isLoaded(2));
    found = nullptr;

    ASSERT_EQ(database->deleteObject(1, 0), ZUtils::kSuccess);
    // The deletion takes effect before any flush: the name, the loaded object and access by id are
    // gone at once.
    EXPECT_EQ(names->lookup("first"), 0u);
    EXPECT_FALSE(database->isLoaded(1));
    EXPECT_EQ(database->getObject(1, ZIO::Persistent::kIID, found.putVoid()), ZStore::kNoSuchObject);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::EnumOID> stored;
    ASSERT_EQ(database->enumStoredObjects(stored.put()), ZUtils::kSuccess);
    // Only the surviving node is listed. The name index does not appear among the stored objects.
    EXPECT_EQ(idsOf(stored.get()), std::vector<uint32_t>{2});
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MemoryDatabaseModes,
                         ::testing::Values(ZStore::ReadWrite, ZStore::Transient, ZStore::ReadOnly));

TEST(MemoryDatabase, ListsObjectsOfAClassInCreationOrderAndEachClassOnce)
{
    auto database = openMemoryDatabase(ZStore::ReadWrite);
    createNode(database.get(), 1);
    createNode(database.get(), 2);
    ZUtils::Ptr<ZStore::Index> other;
    // The class exists but does not offer the Index interface, so the call fails. CText is
    // nevertheless listed among the classes at the end of this test.
    ASSERT_EQ(database->createObject(0, nullptr, ZStore::CText::kCLSID, ZStore::Index::kIID, other.putVoid()),
              ZUtils::kNoInterface);

    ZUtils::Ptr<ZStore::EnumOID> ids;
    ASSERT_EQ(database->enumObjectsOfClass(kTestNodeClass, ids.put()), ZUtils::kSuccess);
    EXPECT_EQ(idsOf(ids.get()), (std::vector<uint32_t>{1, 2}));
    ASSERT_EQ(database->deleteObject(1, 0), ZUtils::kSuccess);
    ASSERT_EQ(database->enumObjectsOfClass(kTestNodeClass, ids.put()), ZUtils::kSuccess);
    EXPECT_EQ(idsOf(ids.get()), std::vector<uint32_t>{2});
    // A class without objects is no error: the call succeeds and the enumeration is empty.
    ASSERT_EQ(database->enumObjectsOfClass(kTestLeafClass, ids.put()), ZUtils::kSuccess);
    EXPECT_TRUE(idsOf(ids.get()).empty());

    std::vector<ZUtils::UUID> expected{kTestNodeClass, ZStore::CText::kCLSID};
    // Sorted to match the order classesOf() gives. Comparing whole lists also shows that two nodes
    // of one class produce a single entry.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(classesOf(database.get()), expected);
}

TEST(MemoryDatabase, RefusesUsedIdsAndReusesIdsWhoseDeletionIsPending)
{
    auto database = openMemoryDatabase(ZStore::ReadWrite);
    createNode(database.get(), 1);
    ZUtils::Ptr<ZIO::Persistent> object;
    // Id 1 belongs to the live node created above, so asking for it explicitly is refused.
    EXPECT_EQ(database->createObject(1, nullptr, kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
              ZStore::kObjectIdInUse);
    ASSERT_EQ(database->deleteObject(1, 0), ZUtils::kSuccess);
    // The last argument asks for id 1 itself. This works before the flush, while the deletion of
    // the old object is still pending.
    auto again = createNode(database.get(), 5, "again", 1);
    ASSERT_TRUE(again);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // The flush must not remove the new object on account of the old deletion.
    EXPECT_TRUE(database->isLoaded(1));
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    EXPECT_EQ(names->lookup("again"), 1u);
}

TEST(MemoryDatabase, OpensOnceAndHasNoMedium)
{
    auto database = openMemoryDatabase(ZStore::ReadWrite);
    // openMemoryDatabase() has already opened the database, so a second open is refused.
    EXPECT_EQ(database->open(), ZStore::kDatabaseAlreadyOpen);
    auto media = make<TestMedia>("file:///tmp/ignored");
    // A media object is accepted but not kept: getMediaObject() succeeds and still gives null.
    EXPECT_EQ(database->setMediaObject(media.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> got;
    EXPECT_EQ(database->getMediaObject(got.put()), ZUtils::kSuccess);
    EXPECT_FALSE(got);
    ZUtils::Ptr<ZStore::GenericDatabase> generic;
    ASSERT_EQ(generic.query(database.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Codec> codec;
    // Objects here have no encoded form to read back, so the back end call reports kNotImplemented
    // rather than a missing object.
    EXPECT_EQ(generic->readObject(1, codec.put()), ZUtils::kNotImplemented);
}

TEST(MemoryDatabase, DeletesWhatAnObjectRefersToWhenAskedTo)
{
    auto database = openMemoryDatabase(ZStore::ReadWrite);
    auto head = createNode(database.get(), 1);
    auto tail = createNode(database.get(), 2);
    auto spare = createNode(database.get(), 3);
    // Makes the chain 1 to 2 and leaves 3 unlinked. Deleting 1 with NextMask therefore takes 2
    // along and spares 3.
    nodeOf(head.get())->next.reset(tail.get());
    tail = nullptr;
    head = nullptr;
    ASSERT_EQ(database->deleteObject(1, NextMask), ZUtils::kSuccess);
    EXPECT_FALSE(database->isLoaded(1));
    EXPECT_FALSE(database->isLoaded(2));
    EXPECT_TRUE(database->isLoaded(3));
}

} // namespace
} // namespace StoreTest
