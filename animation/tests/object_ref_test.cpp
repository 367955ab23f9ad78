// Object references: equality, references to stored and plain objects, resolving
// objects in memory and objects to be loaded, the request for a database that is not
// open, and the weak stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "zattributes/ObjectRef.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace AttributeTest {
namespace {

using ZScene::ObjectRef;
using ZShell::AttributeProvider;
using ZUtils::Ptr;

// An arbitrary id that no database opened in these tests is expected to have. It stands for a
// database that isn't open.
const ZUtils::UUID kSomeDatabase = ZUtils::UUID::literal("{0D0E0F10-1112-4314-9516-171819202122}");

// Records the object store's requests for objects (message 5).
class RequestRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    struct Request {
        uint32_t oid;
        ZUtils::UUID databaseId;
    };

    // Subscribes to the object-wanted message alone. If the message service can't be created, the
    // recorder still exists but never receives a request.
    RequestRecorder()
    {
        mService.create(ZMessage::CMessageManager::kCLSID);
        if (mService)
            mService->subscribe(nullptr, this, ZStore::kObjectWantedMessage, 0, &ZStore::Database::kIID);
    }
    // Ends the subscription before letting go of the service. A second call finds no service and
    // does nothing, and so does a later dispatch.
    void stop()
    {
        if (mService)
            mService->unsubscribe(nullptr, this);
        mService = nullptr;
    }
    // Requests are posted, not delivered at the moment they are made. Tests call this before they
    // look at the list.
    void dispatch()
    {
        if (mService)
            mService->dispatchPosted();
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // The request starts with oid 0 and the null id, so a message that lacks a field is still
        // recorded, with that default in place.
        Request request{0, ZUtils::UUID::Null};
        Ptr<ZMessage::Field> field;
        if (ZUtils::succeeded(message->getField(ZStore::kObjectIdField, field.put())))
            request.oid = static_cast<uint32_t>(field->getInt());
        if (ZUtils::succeeded(message->getField(ZStore::kDatabaseIdField, field.put())))
            field->getUUID(request.databaseId);
        requests.push_back(request);
        return ZUtils::kSuccess;
    }

    std::vector<Request> requests;

private:
    Ptr<ZMessage::MessageManager> mService;
};

// Stops the recorder in the destructor, so the subscription also ends when a failed ASSERT leaves
// the test early.
struct ScopedRequests {
    ScopedRequests() : recorder(ZUtils::make<RequestRecorder>()) {}
    ~ScopedRequests() { recorder->stop(); }
    Ptr<RequestRecorder> recorder;
};

Ptr<ZStore::Database> memoryDatabase()
{
    auto database = ZStoreTest::openMemoryDatabase();
    return database;
}

// The result of the call isn't checked; the id starts out zeroed.
ZUtils::UUID idOf(ZStore::Database* database)
{
    ZUtils::UUID id{};
    database->getDatabaseId(&id);
    return id;
}

TEST(ObjectRef, IsEqualByObjectOrByIds)
{
    auto a = makeLamp();
    auto b = makeLamp();
    ObjectRef heldA, heldAgain, heldB, empty, otherEmpty;
    heldA.assign(a.get());
    heldAgain.assign(a.get());
    heldB.assign(b.get());
    // These references carry ids and no object, so comparing them depends on both the oid and the
    // database id.
    const ObjectRef byIds(5, kSomeDatabase), sameIds(5, kSomeDatabase), otherOid(6, kSomeDatabase),
        otherDatabase(5, ZUtils::UUID::Null);

    // The table stores references, not copies, so the ObjectRef variables above have to outlive
    // it.
    struct Case {
        const ObjectRef& left;
        const ObjectRef& right;
        bool equal;
    } cases[] = {
        {heldA, heldAgain, true},  // the same object
        {heldA, heldB, false},     // different objects outside any database
        {heldA, empty, false},     // a plain object is not "nothing"
        {empty, otherEmpty, true}, // nothing on both sides
        {byIds, sameIds, true},    // the same ids
        {byIds, otherOid, false},  {byIds, otherDatabase, false}, {byIds, empty, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal);
        // Equality has to give the same answer with the sides swapped, also when one side holds an
        // object and the other carries ids or nothing.
        EXPECT_EQ(cases[i].right == cases[i].left, cases[i].equal);
    }
    // A reference to a stored object equals one carrying its ids.
    auto database = memoryDatabase();
    Ptr<AttributeProvider> stored;
    ASSERT_EQ(database->createObject(0, nullptr, kLampClass, AttributeProvider::kIID, stored.putVoid()),
              ZUtils::kSuccess);
    ObjectRef toStored;
    // Assigning a stored object also picks up its oid and database id. That is what lets it equal
    // a reference built from the ids alone.
    toStored.assign(stored.get());
    EXPECT_NE(toStored.oid(), 0u);
    EXPECT_EQ(toStored.databaseId(), idOf(database.get()));
    EXPECT_TRUE(toStored == ObjectRef(toStored.oid(), idOf(database.get())));
}

TEST(ObjectRef, ResolvesHeldAndResidentObjectsAtOnce)
{
    auto plain = makeLamp();
    ObjectRef held;
    held.assign(plain.get());
    EXPECT_TRUE(held.isSet());
    // A plain object has no ids, so oid 0 goes together with a set reference. Test isSet, not the
    // oid, to learn whether there is anything to resolve.
    EXPECT_EQ(held.oid(), 0u);
    EXPECT_TRUE(held.databaseId().isNull());
    Ptr<AttributeProvider> resolved;
    Ptr<ZUtils::WorkItem> loader;
    ASSERT_EQ(held.resolve(resolved.putVoid(), AttributeProvider::kIID, loader.put()), ZUtils::kSuccess);
    EXPECT_EQ(resolved.get(), plain.get());
    // No loader means the object has already been delivered and there is no work left to run.
    EXPECT_FALSE(loader);

    auto database = memoryDatabase();
    Ptr<AttributeProvider> stored;
    ASSERT_EQ(database->createObject(0, nullptr, kLampClass, AttributeProvider::kIID, stored.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZStore::Storable> storable;
    storable.query(stored.get());
    ObjectRef byIds;
    // Unlike assign, this keeps the ids and not the object, as the next check shows. Resolving
    // then has to find the lamp through its open database.
    byIds.setStorable(storable.get());
    EXPECT_FALSE(byIds.object());
    ASSERT_EQ(byIds.resolve(resolved.putVoid(), AttributeProvider::kIID, loader.put()), ZUtils::kSuccess);
    EXPECT_EQ(resolved.get(), stored.get());
    EXPECT_FALSE(loader);

    ObjectRef found;
    EXPECT_EQ(found.setFromDatabases(stored.get()), ZUtils::kSuccess);
    EXPECT_TRUE(found == byIds);
    // The reference was set by the call before. A failed search clears it, so it doesn't go on
    // naming the earlier object.
    EXPECT_EQ(found.setFromDatabases(plain.get()), ZStore::kNothingFound);
    EXPECT_FALSE(found.isSet());
}

TEST(ObjectRef, ResolvesAnObjectNotInMemoryThroughTheDatabasesLoader)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("lamps.z2");
    // The ids are declared outside the scope because they are all that is carried over to the
    // reopened database.
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        databaseId = idOf(database.get());
        Ptr<AttributeProvider> lamp;
        ASSERT_EQ(database->createObject(0, nullptr, kLampClass, AttributeProvider::kIID, lamp.putVoid()),
                  ZUtils::kSuccess);
        // 0.25 has an exact binary form, so the value can be compared for equality after the
        // reload.
        lampOf(lamp.get())->intensity = 0.25f;
        Ptr<ZStore::Storable> stored;
        stored.query(lamp.get());
        oid = stored->getOid();
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    // This is a precondition of the test: an object already in memory would be resolved at once,
    // without a loader.
    ASSERT_FALSE(database->isLoaded(oid));
    const ObjectRef ref(oid, databaseId);
    // The loader fills this pointer later, through the address given to resolve, so the variable
    // has to stay in place until process has run.
    Ptr<AttributeProvider> lamp;
    Ptr<ZUtils::WorkItem> loader;
    // Success here means that a loader was handed out, not that the object is there. The lamp
    // stays null until the loader has been processed.
    ASSERT_EQ(ref.resolve(lamp.putVoid(), AttributeProvider::kIID, loader.put()), ZUtils::kSuccess);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(lamp);
    // The test runs the work item itself, on its own thread, so the result can be checked straight
    // after the call.
    ASSERT_TRUE(ZUtils::succeeded(loader->process(nullptr, nullptr)));
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lampOf(lamp.get())->intensity, 0.25f);
}

TEST(ObjectRef, FailsCleanlyForNothingANullDatabaseOrADatabaseNotOpen)
{
    ScopedRequests requests;
    Ptr<AttributeProvider> out;
    Ptr<ZUtils::WorkItem> loader;
    const ObjectRef nothing;
    EXPECT_FALSE(nothing.isSet());
    // A reference to nothing gives the general failure code, while one with ids but no reachable
    // database gives kNothingFound. Callers can tell the two apart.
    EXPECT_EQ(nothing.resolve(out.putVoid(), AttributeProvider::kIID, loader.put()), ZUtils::kFailure);

    // A plain object that was never stored: no database can be asked for it.
    const ObjectRef noDatabase(4, ZUtils::UUID::Null);
    Ptr<ZStore::Database> database;
    EXPECT_EQ(noDatabase.getDatabase(database.put()), ZStore::kNothingFound);
    EXPECT_EQ(noDatabase.resolve(out.putVoid(), AttributeProvider::kIID, loader.put()), ZStore::kNothingFound);
    // Posted requests are delivered first, since the empty list would otherwise prove nothing.
    requests.recorder->dispatch();
    EXPECT_TRUE(requests.recorder->requests.empty());

    // A database that is not open is asked for at every resolve.
    const ObjectRef closed(9, kSomeDatabase);
    EXPECT_EQ(closed.resolve(out.putVoid(), AttributeProvider::kIID, loader.put()), ZStore::kNothingFound);
    EXPECT_EQ(closed.resolve(out.putVoid(), AttributeProvider::kIID, loader.put()), ZStore::kNothingFound);
    EXPECT_FALSE(out);
    EXPECT_FALSE(loader);
    requests.recorder->dispatch();
    // Two resolves give two requests; the repeated one isn't merged with the first.
    ASSERT_EQ(requests.recorder->requests.size(), 2u);
    EXPECT_EQ(requests.recorder->requests[0].oid, 9u);
    EXPECT_EQ(requests.recorder->requests[0].databaseId, kSomeDatabase);
}

TEST(ObjectRef, StoresItsIdsAsAWeakReference)
{
    ObjectRef written(12, kSomeDatabase);
    ZIO::CDataStream buffer;
    Ptr<ZIO::WriteStream> out;
    Ptr<ZIO::ReadStream> in;
    out.query(buffer.get());
    in.query(buffer.get());
    ZIO::CBinaryCodec writer;
    ASSERT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
    // The reading side below passes the same name and the same third argument.
    ASSERT_EQ(written.codeWeak(writer.get(), "target", 8), ZUtils::kSuccess);
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    buffer->close();

    auto lamp = makeLamp();
    ObjectRef read;
    // The reference starts out holding a lamp, so reading has to replace both the object and the
    // ids, not merely fill in an empty reference.
    read.assign(lamp.get());
    ZIO::CBinaryCodec reader;
    ASSERT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    ASSERT_EQ(read.codeWeak(reader.get(), "target", 8), ZUtils::kSuccess);
    EXPECT_EQ(read.oid(), 12u);
    EXPECT_EQ(read.databaseId(), kSomeDatabase);
    EXPECT_FALSE(read.object()); // the object held before named something else
    // Neither side holds an object now, so this comparison rests on the ids that went through the
    // stream.
    EXPECT_TRUE(read == written);
}

} // namespace
} // namespace AttributeTest
