// The generic database over a back end that keeps each object's encoded bytes in a
// map (the way a file back end plugs in): reserved objects, ids, creation,
// deletion, flushing in every mode and reopening from the stored header.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "DBCodec.h"
#include "GenericDatabaseImpl.h"
#include "ListEnumerators.h"
#include "StoreTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace StoreTest {
namespace {

using Bytes = std::vector<uint8_t>;

// What a medium holds: the header and the objects' stored forms.
struct Medium {
    // An empty header means that nothing has been stored yet. BytesDatabase::open() chooses
    // between a new and an existing database by this alone.
    Bytes header;
    // Keyed by object id. The map's order makes enumStoredObjects() list ids ascending, whatever
    // order they were written in.
    std::map<uint32_t, Bytes> objects;
    // Counts completed header writes, so a test can tell that a flush left the header alone even
    // where the bytes would come out the same.
    uint32_t headerWrites = 0;
};

// Copies the bytes out, so the result outlives the stream. Callers close the stream first, once
// everything has been written to it.
Bytes bytesOf(ZIO::DataStream* data)
{
    return Bytes(data->data(), data->data() + data->available());
}

// A binary codec reading the bytes.
ZUtils::Result readerOf(const Bytes& bytes, ZIO::Codec** out)
{
    // One memory buffer serves both ends: it is filled through its WriteStream interface and then
    // handed to the codec through its ReadStream interface.
    ZIO::CDataStream buffer;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> in;
    ZUtils::Ptr<ZIO::ReadStream> from;
    if (!buffer || !codec || ZUtils::failed(in.query(buffer.get())) || ZUtils::failed(from.query(buffer.get())))
        return ZUtils::kFailure;
    uint32_t written = 0;
    in->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    // Writing ends here, before the codec starts to read from the same buffer.
    buffer->close();
    ZUtils::Result result = codec->beginRead(from.get());
    if (ZUtils::failed(result))
        return result;
    *out = codec.detach();
    // detach() hands the reference to the caller. On the failing paths above, out is left
    // untouched.
    return ZUtils::kSuccess;
}

// The back end under test. The base class runs the database, and the overrides here only turn
// encoded objects into entries of the medium and back. The medium is shared rather than owned, so
// a second instance can open what a first one left behind.
class BytesDatabase final : public ZStore::GenericDatabaseImpl {
public:
    explicit BytesDatabase(std::shared_ptr<Medium> medium) : mMedium(std::move(medium)) {}

    ZUtils::Result setMediaObject(ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result open() override
    {
        // No header starts a new database; any other content has to decode. A decoding failure is
        // returned and never falls back to initialiseNew(), which would replace a stored database
        // by an empty one.
        if (mMedium->header.empty())
            return initialiseNew(nullptr);
        ZUtils::Ptr<ZIO::Codec> codec;
        ZUtils::Result result = readerOf(mMedium->header, codec.put());
        return ZUtils::succeeded(result) ? initialiseFromHeader(codec.get(), nullptr) : result;
    }
    ZUtils::Result enumStoredObjects(ZStore::EnumOID** out) override
    {
        ZUtils::Ptr<ZStore::EnumOIDImpl> ids = ZUtils::make<ZStore::EnumOIDImpl>();
        for (const auto& [oid, bytes] : mMedium->objects)
            ids->add(oid);
        *out = ids.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result writeHeader() override
    {
        ZIO::CDataStream buffer;
        ZIO::CBinaryCodec codec;
        ZUtils::Ptr<ZIO::WriteStream> out;
        if (!buffer || !codec || ZUtils::failed(out.query(buffer.get())))
            return ZUtils::kFailure;
        // codeObject() takes the address of an interface pointer, so the header needs a local
        // variable to point at.
        ZIO::Persistent* header = this->header();
        ZUtils::Result result = codec->beginWrite(out.get());
        if (ZUtils::succeeded(result))
            result = codec->codeObject("header", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&header), 0);
        if (ZUtils::succeeded(result))
            result = codec->syncLevel();
        if (ZUtils::failed(result))
            return result;
        // The medium changes only after the object is coded, the level is synced and the buffer is
        // closed. A failure before this point returns early and leaves the previous header and the
        // write count as they were.
        buffer->close();
        mMedium->header = bytesOf(buffer.get());
        ++mMedium->headerWrites;
        return ZUtils::kSuccess;
    }
    ZUtils::Result writeObject(ZStore::DBObject* entry) override { return StoreTest::writeEntry(this, entry); }
    ZUtils::Result readObject(uint32_t oid, ZIO::Codec** out) override
    {
        *out = nullptr;
        // An id without stored bytes gives kNoSuchObject with a null codec, since out was cleared
        // first.
        auto found = mMedium->objects.find(oid);
        return found == mMedium->objects.end() ? ZStore::kNoSuchObject : readerOf(found->second, out);
    }
    bool exists(uint32_t oid) override
    {
        // An object in memory exists whatever the medium holds. Stored bytes count only while no
        // deletion is pending, because a deleted object's bytes stay on the medium until the
        // flush.
        return findEntry(oid) || (mMedium->objects.count(oid) && !isDeletionPending(oid));
    }
    ZUtils::Result storeObjectData(uint32_t oid, ZIO::DataStream* data) override
    {
        // Inserts a new object or replaces the earlier stored form, so an object written twice
        // still has one entry.
        mMedium->objects[oid] = bytesOf(data);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                    const uint32_t* numbers) override
    {
        // The bytes go together with the class entry, so a completed deletion leaves neither
        // behind. Erasing an id that was never stored does nothing.
        mMedium->objects.erase(oid);
        return GenericDatabaseImpl::removeClassEntry(oid, classId, count, numbers);
    }

private:
    // The private destructor rules out instances on the stack; the tests create them with
    // ZUtils::make and hold them in a Ptr.
    ~BytesDatabase() override = default;

    std::shared_ptr<Medium> mMedium;
};

class GenericDatabaseTest : public ::testing::Test {
protected:
    // Each call makes a fresh database over the fixture's one medium, so calling it again after
    // releasing the first is a reopen. The mode is set before open(). EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    ZUtils::Ptr<ZStore::Database> open(int32_t mode = ZStore::ReadWrite)
    {
        ZUtils::Ptr<ZStore::Database> database = ZUtils::make<BytesDatabase>(medium);
        EXPECT_EQ(database->setMode(mode), ZUtils::kSuccess);
        EXPECT_EQ(database->open(), ZUtils::kSuccess);
        return database;
    }

    std::vector<uint32_t> nodesOf(ZStore::Database* database)
    {
        ZUtils::Ptr<ZStore::EnumOID> ids;
        EXPECT_EQ(database->enumObjectsOfClass(kTestNodeClass, ids.put()), ZUtils::kSuccess);
        return idsOf(ids.get());
    }

    // Outlives the databases opened on it within a test. GoogleTest builds a new fixture for each
    // test, so every test starts with an empty medium.
    std::shared_ptr<Medium> medium = std::make_shared<Medium>();
};

TEST_F(GenericDatabaseTest, ANewDatabaseHoldsItsReservedIndexesAndHandsOutFreshIds)
{
    auto database = open();
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    EXPECT_EQ(storableOf(names.get())->getOid(), ZStore::kNameIndexOid);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(database->getPersistentInfo(ZStore::kInternalIndexOid, &info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZStore::CIndex::kCLSID);
    ASSERT_EQ(database->getPersistentInfo(ZStore::kReverseIndexOid, &info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZStore::CReverseIndex::kCLSID);
    // The test has not flushed yet, so opening a new database must itself have put the name index
    // and the header on the medium.
    EXPECT_TRUE(medium->objects.count(ZStore::kNameIndexOid));
    EXPECT_FALSE(medium->header.empty());
    auto first = createNode(database.get(), 1);
    const uint32_t oid = storableOf(first.get())->getOid();
    // Ordinary objects get ids above the reserved one of the reverse index, and the next id lies
    // above those already handed out.
    EXPECT_GT(oid, ZStore::kReverseIndexOid);
    EXPECT_GT(database->getNextId(), oid);

    ZUtils::Ptr<ZIO::Persistent> clash;
    {
        ZUtils::ErrorSuppression quiet(ZStore::kObjectIdInUse);
        EXPECT_EQ(database->createObject(oid, nullptr, kTestNodeClass, ZIO::Persistent::kIID, clash.putVoid()),
                  ZStore::kObjectIdInUse);
    }
    // Disabling needs an earlier enable: it is refused while messages are off and accepted after
    // one enable.
    EXPECT_EQ(database->disableObjectMessages(), ZUtils::kInvalidData);
    EXPECT_EQ(database->enableObjectMessages(), ZUtils::kSuccess);
    EXPECT_EQ(database->disableObjectMessages(), ZUtils::kSuccess);
}

TEST_F(GenericDatabaseTest, ReopensWithEveryObjectAndName)
{
    ZUtils::UUID id{};
    // Declared outside the block because only plain values may survive it. At its end the nodes
    // are released and then the database, so the second open has nothing but the medium to work
    // from.
    std::vector<uint32_t> created;
    {
        auto database = open();
        database->getDatabaseId(&id);
        auto a = createNode(database.get(), 10, "a");
        auto b = createNode(database.get(), 20, "b");
        // The link has to survive as well: after reopening, the second node is reached through the
        // first and not by its own name.
        nodeOf(a.get())->next.reset(b.get());
        created = {storableOf(a.get())->getOid(), storableOf(b.get())->getOid()};
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    auto database = open();
    ZUtils::UUID reopened{};
    database->getDatabaseId(&reopened);
    EXPECT_EQ(reopened, id);
    // Opening does not load the stored objects; the node comes into memory when it is looked up by
    // name below.
    EXPECT_FALSE(database->isLoaded(created[0]));
    ZUtils::Ptr<ZIO::Persistent> a = storedNamed<ZIO::Persistent>(database.get(), "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(nodeOf(a.get())->value, 10u);
    ASSERT_TRUE(nodeOf(a.get())->next);
    EXPECT_EQ(nodeOf(nodeOf(a.get())->next.get())->value, 20u);
    EXPECT_EQ(nodesOf(database.get()), created);
    // The id counter continues where it stopped: had the nodes been given 8 and 9, the next id
    // would be 10.
    EXPECT_EQ(database->getNextId(), created[1] + 1);

    // The two index classes are listed because the reserved objects are stored objects too. The
    // check asks only that each expected class is present, not that the list holds nothing else.
    const std::vector<ZUtils::UUID> listed = classesOf(database.get());
    for (const ZUtils::UUID& expected : {kTestNodeClass, ZStore::CIndex::kCLSID, ZStore::CReverseIndex::kCLSID})
        EXPECT_NE(std::find(listed.begin(), listed.end(), expected), listed.end());
}

TEST_F(GenericDatabaseTest, DeletionsAreHiddenAtOnceAndCompletedByFlush)
{
    auto database = open();
    auto head = createNode(database.get(), 1, "head");
    auto tail = createNode(database.get(), 2);
    auto spare = createNode(database.get(), 3);
    nodeOf(head.get())->next.reset(tail.get());
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    const uint32_t headId = storableOf(head.get())->getOid();
    const uint32_t tailId = storableOf(tail.get())->getOid();
    const uint32_t spareId = storableOf(spare.get())->getOid();
    // The test gives up its references first, so the deletion meets objects that nobody outside
    // the database holds.
    head = nullptr;
    tail = nullptr;
    spare = nullptr;

    // NextMask makes the deletion follow the next link from head to tail. Nothing links to spare,
    // so it is the one node left.
    ASSERT_EQ(database->deleteObject(headId, NextMask), ZUtils::kSuccess);
    EXPECT_EQ(nodesOf(database.get()), std::vector<uint32_t>{spareId});
    EXPECT_TRUE(medium->objects.count(headId)); // stored until the flush
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    EXPECT_FALSE(medium->objects.count(headId));
    EXPECT_FALSE(medium->objects.count(tailId));
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    // Deleting the object also removes its name; a lookup gives 0 for a name that is not bound.
    EXPECT_EQ(names->lookup("head"), 0u);

    // An id whose deletion is pending can be taken again.
    ASSERT_EQ(database->deleteObject(spareId, 0), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> again;
    ASSERT_EQ(database->createObject(spareId, nullptr, kTestNodeClass, ZIO::Persistent::kIID, again.putVoid()),
              ZUtils::kSuccess);
    // The flush must not carry out the old deletion on the new object: the id is still listed
    // afterwards, and only once.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    EXPECT_EQ(nodesOf(database.get()), std::vector<uint32_t>{spareId});
}

TEST_F(GenericDatabaseTest, FlushWritesInReadWriteDropsInTransientAndIgnoresInReadOnly)
{
    {
        auto database = open();
        createNode(database.get(), 1, "kept");
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    // The baseline for the rest of the test: neither later flush, nor either change of mode, may
    // raise this count.
    const uint32_t headerWrites = medium->headerWrites;
    auto database = open(ZStore::Transient);
    auto transient = createNode(database.get(), 2, "transient");
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // A transient flush clears the modified mark as if the object had been written, yet the medium
    // gets neither the object nor a new header.
    EXPECT_FALSE(storableOf(transient.get())->isModified());
    EXPECT_FALSE(medium->objects.count(storableOf(transient.get())->getOid()));
    EXPECT_EQ(medium->headerWrites, headerWrites);

    ASSERT_EQ(database->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
    auto pending = createNode(database.get(), 3);
    ASSERT_TRUE(storableOf(pending.get())->isModified());
    // Switching to read-only drops what is pending without writing it.
    ASSERT_EQ(database->setMode(ZStore::ReadOnly), ZUtils::kSuccess);
    EXPECT_FALSE(storableOf(pending.get())->isModified());
    // Taken after the switch to read-only, so the comparison below covers only the creation and
    // flush that follow.
    const size_t stored = medium->objects.size();
    createNode(database.get(), 4, "readOnly");
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    EXPECT_EQ(medium->objects.size(), stored);
    EXPECT_EQ(medium->headerWrites, headerWrites);
}

TEST_F(GenericDatabaseTest, AnnouncesCreationsAndDeletionsWhileMessagesAreOn)
{
    auto database = open();
    ScopedRecorder created(ZStore::kObjectCreatedMessage);
    ScopedRecorder deleted(ZStore::kObjectDeletedMessage);
    createNode(database.get(), 1);
    EXPECT_TRUE(created.recorder->received.empty());
    ASSERT_EQ(database->enableObjectMessages(), ZUtils::kSuccess);
    auto announced = createNode(database.get(), 2);
    const uint32_t oid = storableOf(announced.get())->getOid();
    announced = nullptr;
    ASSERT_EQ(database->deleteObject(oid, 0), ZUtils::kSuccess);
    created.recorder->dispatch();
    // One message and not two: the first node was created while messages were still off.
    ASSERT_EQ(created.recorder->received.size(), 1u);
    EXPECT_EQ(created.recorder->received[0].oid, oid);
    EXPECT_TRUE(created.recorder->received[0].hasDatabase);
    ASSERT_EQ(deleted.recorder->received.size(), 1u);
    EXPECT_EQ(deleted.recorder->received[0].oid, oid);

    size_t size = 0;
    auto sized = createNode(database.get(), 3);
    // The test has not flushed this node, so its size is available without an explicit flush.
    ASSERT_EQ(database->getObjectSize(storableOf(sized.get())->getOid(), &size), ZUtils::kSuccess);
    EXPECT_GT(size, 0u);
}

// A header that does not decode is damage: the open fails and nothing is written
// over it (a new header would give the database a new id).
TEST_F(GenericDatabaseTest, AnUnreadableHeaderFailsTheOpenAndIsKept)
{
    // A readable stream that holds no header object.
    ZIO::CDataStream buffer;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(out.query(buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
    uint32_t value = 7;
    codec->codeUInt32("notAHeader", &value);
    codec->syncLevel();
    buffer->close();
    medium->header = bytesOf(buffer.get());
    const auto garbage = medium->header;
    // Read-write matters most here, being the mode in which a flush does write to the medium.
    for (int32_t mode : {ZStore::ReadOnly, ZStore::ReadWrite}) {
        SCOPED_TRACE(mode);
        ZUtils::Ptr<ZStore::Database> database = ZUtils::make<BytesDatabase>(medium);
        ASSERT_EQ(database->setMode(mode), ZUtils::kSuccess);
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        EXPECT_EQ(database->open(), ZStore::kMalformedData);
        // Releasing the database before the checks means that anything written during its
        // destruction would show up as well.
        database = nullptr;
        EXPECT_EQ(medium->header, garbage);
        EXPECT_TRUE(medium->objects.empty());
    }
}

} // namespace
} // namespace StoreTest
