// The store tests' doubles and helpers, as StoreTestSupport.h lists them: the journal,
// TestLeaf and TestNode, TestDatabase, the free helpers (memory databases, nodes, the
// ids an enumerator gives, round trips through the binary codec, entry writes) and
// MessageRecorder.
#include "StoreTestSupport.h"

#include <algorithm>

#include "DBCodec.h"
#include "DeferredQI.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/StoredVersion.h"
#include "zio/Streams.h"
#include "zstore/ObjectListener.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/WorkQueue.h"

namespace StoreTest {

namespace {

// Registered at program start, because createObject knows a class by its id alone and
// createInstance needs a factory for that id.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TestNode>> sNode(kTestNodeClass,
                                                                                   "StoreTest::TestNode", "TestNode");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TestLeaf>> sLeaf(kTestLeafClass,
                                                                                   "StoreTest::TestLeaf", "TestLeaf");

// TestDatabase connects through one call and disconnects through another, so it relies on separate
// handles reaching the same manager.
ZUtils::Ptr<ZStore::DatabaseManager> manager()
{
    ZStore::CDatabaseManager manager;
    return manager;
}

// Turns a success code other than kSuccess into kSuccess, so that persist ends in plain success; a
// failure passes through unchanged.
ZUtils::Result coded(ZUtils::Result result)
{
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Loads run through the background work queue, which ends with the test program.
[[maybe_unused]] const bool sWorkQueueShutdown = (ZTest::shutDownWorkQueueAtEnd(), true);

} // namespace

// One journal for the whole program, made on first use. Its counts and lists carry over from one
// test to the next unless they are reset.
Journal& Journal::instance()
{
    static Journal journal;
    return journal;
}

// --- TestLeaf and TestNode ---------------------------------------------------------

ZUtils::Result TestLeaf::persist(ZIO::Codec* codec, uint32_t version)
{
    return version == 1 ? codec->codeUInt32("value", &value) : ZUtils::kFailure;
}

ZUtils::Result TestLeaf::onLoaded()
{
    ++Journal::instance().leavesLoaded;
    return ZUtils::kSuccess;
}

// Counts constructions, so a node made for a load adds to the count just as a newly created one
// does.
TestNode::TestNode(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    ++Journal::instance().nodesMade;
}

// The order of the steps is the stored form, so reading has to take the fields in the order in
// which they were written. Each step runs only if the ones before it succeeded.
ZUtils::Result TestNode::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUInt32("value", &value);
    // Lets a test store a node that cannot be loaded: writing the value kUnreadable works, and
    // reading it back fails.
    if (ZUtils::succeeded(result) && codec->isReading() && value == kUnreadable)
        return ZUtils::kFailure;
    if (ZUtils::succeeded(result))
        result = coded(codec->codeObject("next", nullptr, ZIO::Persistent::kIID, next.address(), NextMask));
    if (ZUtils::succeeded(result))
        result = coded(codec->codeObject("other", nullptr, ZIO::Persistent::kIID, other.address(), OtherMask));
    if (ZUtils::succeeded(result))
        result = codec->codeOid("plain", &plain, PlainMask);
    if (ZUtils::succeeded(result))
        result = codec->codeWeakReference("weak", &weakOid, &weakDatabase, WeakMask);
    // The same slot is coded twice under two names, so one node refers to the same object twice.
    // On reading, the second step starts with the slot that the first one has filled.
    if (ZUtils::succeeded(result))
        result = coded(codec->codeObject("embedded", nullptr, ZIO::Persistent::kIID, embedded.address(), NextMask));
    if (ZUtils::succeeded(result))
        result =
            coded(codec->codeObject("embeddedAgain", nullptr, ZIO::Persistent::kIID, embedded.address(), NextMask));
    if (ZUtils::succeeded(result))
        result = coded(ref.code(codec, "ref"));
    return result;
}

// Notes the value in the order of loading, and whether next was already set when the node was told
// that it is loaded.
ZUtils::Result TestNode::onLoaded()
{
    Journal::instance().loaded.push_back({value, next.get() != nullptr});
    return ZUtils::kSuccess;
}

// Gives null for null, for an object without a Persistent face and for one of another class. The
// class id has to be compared before the cast, since static_cast checks nothing at run time.
TestNode* nodeOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (!object || ZUtils::failed(persistent.query(object)))
        return nullptr;
    ZIO::PersistentInfo info{};
    persistent->getPersistentInfo(&info);
    return info.clsid == kTestNodeClass ? static_cast<TestNode*>(persistent.get()) : nullptr;
}

// The query's result is dropped, so an object that is not stored shows as a null pointer.
ZUtils::Ptr<ZStore::Storable> storableOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (object)
        stored.query(object);
    return stored;
}

// --- TestDatabase ------------------------------------------------------------------

ZUtils::Ptr<TestDatabase> TestDatabase::create()
{
    ZUtils::Ptr<TestDatabase> database;
    database.attach(new (ZUtils::CAllocator::theAllocator()) TestDatabase());
    // Called after construction, because it makes objects through createObject and hands this to
    // the manager, and both need the finished database.
    database->initialise();
    return database;
}

// The header comes first, as createObject takes its ids from it. The name index is the first
// object made, so it gets the first id, under which reloadFromStore fetches it again; the second
// index and the reverse index take the ids after it. The manager learns of the database last, when
// its indexes are in place.
void TestDatabase::initialise()
{
    mHeader = ZUtils::make<ZStore::DatabaseHeader>();
    createObject(0, nullptr, ZStore::CIndex::kCLSID, ZStore::Index::kIID, mNames.putVoid());
    ZUtils::Ptr<ZStore::Index> internal;
    createObject(0, nullptr, ZStore::CIndex::kCLSID, ZStore::Index::kIID, internal.putVoid());
    ZUtils::Ptr<ZStore::ReverseIndex> reverse;
    createObject(0, nullptr, ZStore::CReverseIndex::kCLSID, ZStore::ReverseIndex::kIID, reverse.putVoid());
    mNames->setReverseIndex(reverse.get());
    manager()->connect(this);
}

TestDatabase::~TestDatabase()
{
    // Leaving the manager comes first, so that the database cannot be found through it while it is
    // being taken apart.
    manager()->disconnect(this);
    mNames = nullptr;
    // Unsaved objects are dropped; the entries no longer belong to a database.
    std::vector<ZUtils::Ptr<ZStore::DBObject>> entries;
    // Holds the entries across the clearing of the table, so that they still exist when detach is
    // called on them.
    for (auto& [oid, entry] : mTable)
        entries.emplace_back(entry);
    mTable.clear();
    for (auto& entry : entries)
        entry->detach();
}

// The flush has to come before the index is dropped, or names added since the last save would be
// missing after the reload. getObject uses an entry that is still loaded as it stands, so an
// object that is held elsewhere does not come from the stored bytes.
void TestDatabase::reloadFromStore()
{
    flush();
    mNames = nullptr;
    getObject(ZStore::kNameIndexOid, ZStore::Index::kIID, mNames.putVoid());
}

ZUtils::Ptr<ZIO::Persistent> TestDatabase::createNode(uint32_t value, const char* name)
{
    ZUtils::Ptr<ZIO::Persistent> created;
    EXPECT_EQ(createObject(0, name, kTestNodeClass, ZIO::Persistent::kIID, created.putVoid()), ZUtils::kSuccess);
    // The value is set after the creation; createObject has already marked the entry modified, so
    // the next flush stores it.
    if (TestNode* node = nodeOf(created.get()))
        node->value = value;
    return created;
}

// Loads the object if needed. A failure shows as null, since the result code is dropped.
ZUtils::Ptr<ZIO::Persistent> TestDatabase::node(uint32_t oid)
{
    ZUtils::Ptr<ZIO::Persistent> found;
    getObject(oid, ZIO::Persistent::kIID, found.putVoid());
    return found;
}

// Looks at the table without loading anything. An id that has no entry counts as NotLoaded, even
// if nothing is stored under it.
uint8_t TestDatabase::state(uint32_t oid) const
{
    auto found = mTable.find(oid);
    return found == mTable.end() ? static_cast<uint8_t>(ZStore::DBObject::NotLoaded) : found->second->state();
}

ZUtils::Result TestDatabase::getDatabaseId(ZUtils::UUID* out)
{
    if (!mHeader)
        return ZUtils::kFailure;
    *out = mHeader->databaseId();
    return ZUtils::kSuccess;
}

ZUtils::Result TestDatabase::setResolver(ZStore::DatabaseResolver* resolver)
{
    mHeader->setResolver(resolver);
    return ZUtils::kSuccess;
}

ZUtils::Result TestDatabase::getResolver(ZStore::DatabaseResolver** out)
{
    return mHeader->getResolver(out);
}

// An oid of 0 asks for a free id; another value is used as given and refused when it is taken. The
// new object is aggregated into a DBObject entry, which is what the table, the name index and the
// caller see.
ZUtils::Result TestDatabase::createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                          const ZUtils::UUID& interfaceId, void** out)
{
    *out = nullptr;
    if (oid != 0 && exists(oid))
        return ZStore::kObjectIdInUse;
    if (oid == 0) {
        // Ids given explicitly do not move the header's counter, so it can run into them. With the
        // counter at 4 and ids 4 and 5 taken, the loop tries 4, 5 and 6, uses 6 and leaves the
        // counter at 7.
        do {
            oid = mHeader->nextId();
            mHeader->setNextId(oid + 1);
        } while (exists(oid));
    }
    ZUtils::Ptr<ZStore::DBObject> entry = ZUtils::make<ZStore::DBObject>(this, oid);
    // The entry is passed as the outer object and its inner slot receives the result, so the
    // interface asked for has to be Unknown.
    ZUtils::Result result = ZUtils::PtrBase::createInstance(classId, static_cast<ZStore::Storable*>(entry.get()),
                                                            ZUtils::Unknown::kIID, entry->innerSlot());
    // The entry is not in the table yet, so a class that cannot be made leaves no object behind,
    // though an id taken from the counter stays used.
    if (ZUtils::failed(result))
        return result;
    entry->setState(ZStore::DBObject::Loaded);
    // A new object counts as modified, so that the next flush writes it even if nobody changes it.
    entry->setModified(true);
    mTable[oid] = entry.get();
    // mNames is still null while initialise makes the name index itself.
    if (name && mNames) {
        result = mNames->addObject(name, static_cast<ZStore::Storable*>(entry.get()));
        if (ZUtils::failed(result))
            return result;
    }
    return entry->queryInterface(interfaceId, out);
}

bool TestDatabase::isLoaded(uint32_t oid)
{
    auto found = mTable.find(oid);
    return found != mTable.end() && found->second->state() == ZStore::DBObject::Loaded;
}

// The class is asked of the object itself, so a stored object is loaded for it.
ZUtils::Result TestDatabase::getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out)
{
    ZUtils::Ptr<ZIO::Persistent> object;
    ZUtils::Result result = getObject(oid, ZIO::Persistent::kIID, object.putVoid());
    if (ZUtils::failed(result))
        return result;
    return object ? object->getPersistentInfo(out) : ZUtils::kFailure;
}

// An object not yet loaded goes through the same work item as a deferred load, processed here at
// once, so the caller has the result on return.
ZUtils::Result TestDatabase::getObject(uint32_t oid, const ZUtils::UUID& interfaceId, void** out)
{
    if (isLoaded(oid))
        return mTable[oid]->queryInterface(interfaceId, out);
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ZUtils::Result result = getObjectLater(oid, interfaceId, out, item.put());
    if (ZUtils::failed(result))
        return result;
    return item->process(nullptr, nullptr);
}

// Loads nothing itself. A loaded object gets an item that just queries it; otherwise the item is a
// DBCodec that reads into the entry. An id with no stored data is not refused here and gets an
// item too. As out is handed to the item, it has to stay valid until the item has been processed.
ZUtils::Result TestDatabase::getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                            ZUtils::WorkItem** item)
{
    ZUtils::Ptr<ZStore::DBObject> entry;
    auto found = mTable.find(oid);
    if (found != mTable.end()) {
        entry = found->second;
        if (entry->state() == ZStore::DBObject::Loaded) {
            *item = new (ZUtils::CAllocator::theAllocator()) ZStore::DeferredQI(entry.get(), interfaceId, out);
            return ZUtils::kSuccess;
        }
    } else {
        entry = ZUtils::make<ZStore::DBObject>(this, oid);
        // The new entry goes into the table before it is loaded, so a second request for the same
        // id finds it and makes no other.
        mTable[oid] = entry.get();
    }
    *item = new (ZUtils::CAllocator::theAllocator()) ZStore::DBCodec(this, nullptr, entry.get(), interfaceId, out);
    return ZUtils::kSuccess;
}

// Deletes the object and, for non-zero flags, what it refers to through references with those
// flags. The object is loaded first, since its references are asked of its entry. An id that does
// not exist still gives kSuccess and is noted in mDeleted.
ZUtils::Result TestDatabase::deleteObject(uint32_t oid, int32_t referenceFlags)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    getObject(oid, ZUtils::Unknown::kIID, object.putVoid());
    ZUtils::Ptr<ZStore::EnumOID> references;
    auto found = mTable.find(oid);
    if (found != mTable.end()) {
        // Keeps the entry alive after it leaves the table, for the detach below; its references
        // have to be listed before that.
        ZUtils::Ptr<ZStore::DBObject> entry(found->second);
        if (referenceFlags)
            entry->enumReferences(referenceFlags, references.put());
        mTable.erase(found);
        entry->detach();
    }
    // The bytes go before the referenced objects are visited, so in a cycle from A to B and back,
    // the second visit to A finds no stored data.
    mStored.erase(oid);
    mDeleted.push_back(oid);
    uint32_t referenced = 0;
    while (references && references->next(1, &referenced, nullptr) == ZUtils::kSuccess)
        deleteObject(referenced, referenceFlags);
    return ZUtils::kSuccess;
}

ZUtils::Result TestDatabase::flush()
{
    // The modified entries are collected and held first, so that a save that changes the table
    // cannot disturb the loop over it.
    std::vector<ZUtils::Ptr<ZStore::DBObject>> modified;
    for (auto& [oid, entry] : mTable) {
        if (entry->isModified())
            modified.emplace_back(entry);
    }
    ZUtils::Result result = ZUtils::kSuccess;
    for (auto& entry : modified) {
        ZUtils::Result saved = entry->save();
        // A failed save does not stop the others. The last failure is the one returned.
        if (ZUtils::failed(saved))
            result = saved;
    }
    return result;
}

uint32_t TestDatabase::addReference(const ZUtils::UUID& databaseId, uint32_t targetOid)
{
    return mHeader->addReference(databaseId, targetOid);
}

ZUtils::Result TestDatabase::releaseReference(uint32_t number)
{
    return mHeader->releaseReference(number);
}

ZUtils::Result TestDatabase::getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid)
{
    return mHeader->getReference(number, databaseId, targetOid);
}

ZUtils::Result TestDatabase::setObjectListener(ZStore::ObjectListener* listener)
{
    mListener = listener;
    return ZUtils::kSuccess;
}

ZUtils::Result TestDatabase::getObjectListener(ZStore::ObjectListener** out)
{
    return ZUtils::handOut(mListener, out);
}

// Counts the requests and stores nothing, so the header lives in memory alone.
ZUtils::Result TestDatabase::writeHeader()
{
    ++mHeaderWrites;
    return ZUtils::kSuccess;
}

// Works through the Database interface, so it serves other databases as well as TestDatabase. The
// value is set after the creation and reaches the store with a later flush.
ZUtils::Ptr<ZIO::Persistent> createNode(ZStore::Database* database, uint32_t value, const char* name, uint32_t oid)
{
    ZUtils::Ptr<ZIO::Persistent> object;
    EXPECT_EQ(database->createObject(oid, name, kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
              ZUtils::kSuccess);
    if (TestNode* node = nodeOf(object.get()))
        node->value = value;
    return object;
}

// Reads the enumerator to its end, so a second call on it has nothing left to give. A null
// enumerator gives an empty list.
std::vector<uint32_t> idsOf(ZStore::EnumOID* ids)
{
    std::vector<uint32_t> all;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids && ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1)
        all.push_back(oid);
    return all;
}

std::vector<ZUtils::UUID> classesOf(ZStore::Database* database)
{
    std::vector<ZUtils::UUID> listed;
    ZUtils::Ptr<ZUtils::UUIDCollector> classes;
    EXPECT_EQ(database->getClasses(classes.put()), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    uint32_t fetched = 0;
    while (classes && classes->next(1, &classId, &fetched) == ZUtils::kSuccess && fetched == 1)
        listed.push_back(classId);
    return listed;
}

// Writer and reader share one stream, seen through its writing and its reading face. An ASSERT
// ends just this function, so a caller that goes on to use the result has to check for fatal
// failures.
void rewriteThroughCodec(const CodeStep& write, const CodeStep& read)
{
    ZIO::CDataStream buffer;
    ZIO::CBinaryCodec writer;
    ZIO::CBinaryCodec reader;
    ASSERT_TRUE(buffer && writer && reader);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(out.query(buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(in.query(buffer.get()), ZUtils::kSuccess);
    ASSERT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
    ASSERT_EQ(write(writer.get()), ZUtils::kSuccess);
    // The writer is brought to a finished state and the stream closed before the reader starts, so
    // that it meets complete data.
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    buffer->close();
    ASSERT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    ASSERT_EQ(read(reader.get()), ZUtils::kSuccess);
}

// Each lambda passes the address of a pointer parameter as the object's slot. When reading, the
// slot already holds the target; a pointer put there instead would not reach the caller.
void copyThroughCodec(const char* name, ZIO::Persistent* from, ZIO::Persistent* into)
{
    rewriteThroughCodec(
        [&](ZIO::Codec* codec) {
            return codec->codeObject(name, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&from), 0);
        },
        [&](ZIO::Codec* codec) {
            return codec->codeObject(name, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&into), 0);
        });
}

// Writes the entry into a fresh stream and hands the bytes to the database only when that has
// succeeded, so a failed write leaves the earlier stored bytes as they were.
ZUtils::Result writeEntry(ZStore::GenericDatabase* database, ZStore::DBObject* entry)
{
    ZIO::CDataStream buffer;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> bytes;
    if (!buffer || !codec || ZUtils::failed(bytes.query(buffer.get())))
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginWrite(bytes.get());
    if (ZUtils::failed(result))
        return result;
    // The cast through Storable picks one of the entry's bases for the conversion to Unknown.
    ZUtils::Unknown* object = static_cast<ZStore::Storable*>(entry);
    // Given a codec, the DBCodec writes the entry; getObjectLater passes null in its place to have
    // the object loaded. The slot is a local variable, so the item has to be processed before this
    // function returns.
    ZUtils::Ptr<ZStore::DBCodec> writer = ZUtils::make<ZStore::DBCodec>(
        database, codec.get(), entry, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&object));
    result = static_cast<ZUtils::WorkItem*>(writer.get())->process(nullptr, nullptr);
    if (ZUtils::failed(result))
        return result;
    buffer->close();
    return database->storeObjectData(entry->getOid(), buffer.get());
}

ZUtils::Result TestDatabase::writeObject(ZStore::DBObject* entry)
{
    return writeEntry(this, entry);
}

// Takes the entry out of the table and leaves the stored bytes, from which a later request can
// load the object again.
ZUtils::Result TestDatabase::removeEntry(uint32_t oid)
{
    mTable.erase(oid);
    return ZUtils::kSuccess;
}

// Copies the stored bytes into a new stream, so that reading does not use them up and the object
// can be loaded repeatedly. The caller receives the codec with reading already begun and owns it.
ZUtils::Result TestDatabase::readObject(uint32_t oid, ZIO::Codec** out)
{
    *out = nullptr;
    auto found = mStored.find(oid);
    if (found == mStored.end())
        return ZStore::kNoSuchObject;
    ZIO::CDataStream buffer;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> in;
    ZUtils::Ptr<ZIO::ReadStream> bytes;
    if (!buffer || !codec || ZUtils::failed(in.query(buffer.get())) || ZUtils::failed(bytes.query(buffer.get())))
        return ZUtils::kFailure;
    uint32_t written = 0;
    in->write(found->second.data(), static_cast<uint32_t>(found->second.size()), &written, true);
    buffer->close();
    ZUtils::Result result = codec->beginRead(bytes.get());
    if (ZUtils::failed(result))
        return result;
    *out = codec.detach();
    return ZUtils::kSuccess;
}

// Both places count: a new object that was not saved is in the table alone, and a saved one that
// is not loaded may be in the store alone.
bool TestDatabase::exists(uint32_t oid)
{
    return mTable.count(oid) != 0 || mStored.count(oid) != 0;
}

ZUtils::Result TestDatabase::storeObjectData(uint32_t oid, ZIO::DataStream* data)
{
    // The bytes belong to the stream, so they are copied. available() covers the whole object as
    // long as nothing has been read from the stream; earlier bytes under the id are replaced.
    const uint8_t* bytes = data->data();
    mStored[oid] = std::vector<uint8_t>(bytes, bytes + data->available());
    return ZUtils::kSuccess;
}

// --- MessageRecorder ---------------------------------------------------------------

MessageRecorder::MessageRecorder(uint32_t type)
{
    // The service stays null if it cannot be made. The recorder then receives nothing, and its
    // other calls do nothing.
    mService.create(ZMessage::CMessageManager::kCLSID);
    if (mService)
        mService->subscribe(nullptr, this, type, 0, &ZStore::Database::kIID);
}

MessageRecorder::~MessageRecorder() = default;

// Ends the subscription and lets go of the service, so later calls of dispatch or stop have no
// effect.
void MessageRecorder::stop()
{
    if (mService)
        mService->unsubscribe(nullptr, this);
    mService = nullptr;
}

// Delivers the messages that were posted and not yet sent, so a test calls it before it looks at
// what was received.
void MessageRecorder::dispatch()
{
    if (mService)
        mService->dispatchPosted();
}

ZUtils::Result MessageRecorder::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // These values stay for fields the message lacks: id 0, the null database id and no database.
    Received entry{0, ZUtils::UUID::Null, false};
    ZUtils::Ptr<ZMessage::Field> field;
    if (ZUtils::succeeded(message->getField(ZStore::kObjectIdField, field.put())))
        entry.oid = static_cast<uint32_t>(field->getInt());
    if (ZUtils::succeeded(message->getField(ZStore::kDatabaseIdField, field.put())))
        field->getUUID(entry.databaseId);
    if (ZUtils::succeeded(message->getField(ZStore::kDatabaseField, field.put()))) {
        ZUtils::Ptr<ZStore::Database> database;
        field->getObject(ZStore::Database::kIID, database.putVoid());
        // Notes just whether a database came with the message; the reference ends with this block,
        // so the record does not keep the database open.
        entry.hasDatabase = database.get() != nullptr;
    }
    received.push_back(entry);
    return ZUtils::kSuccess;
}

} // namespace StoreTest
