// Test doubles and helpers shared by the object store's tests.
//
// - TestDatabase: a minimal database in memory that keeps each stored object as the
//   bytes the database codec writes over the binary codec, and loads objects back
//   through the database codec, as the store's real databases do. Its header is the
//   store's own, so cross-database references work as in a real database.
// - TestNode and TestLeaf: stored classes with every kind of reference.
// - TwoDatabasesTest: a fixture with two test databases.
// - MessageRecorder: records the store's messages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DBObject.h"
#include "DatabaseHeader.h"
#include "ObjectSlot.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/MessageManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Ref.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "zstoretest/MemoryDatabase.h"
#include "zstoretest/WrittenDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace StoreTest {

inline constexpr ZUtils::UUID kTestNodeClass = ZUtils::UUID::literal("{5D0A1C10-7E2B-4C38-9F11-3A2B1C0D0E01}");
inline constexpr ZUtils::UUID kTestLeafClass = ZUtils::UUID::literal("{5D0A1C10-7E2B-4C38-9F11-3A2B1C0D0E02}");

// Reference masks of TestNode's fields.
enum TestMask : uint32_t { NextMask = 1, OtherMask = 2, PlainMask = 4, WeakMask = 8 };

using ZStoreTest::openMemoryDatabase;
using ZStoreTest::storedNamed;
using ZStoreTest::writeDatabase;
using ZTest::make;
using ZTest::refCount;
using ZTest::TempFolder;

// What the test classes record as they are made and loaded.
struct Journal {
    struct Loaded {
        uint32_t value;
        bool nextWasSet;
    };
    static Journal& instance();
    void clear() { *this = Journal(); }

    uint32_t nodesMade = 0;
    uint32_t leavesLoaded = 0;
    std::vector<Loaded> loaded;
};

// An object that is not stored in a database (embedded in the stream of the object
// that points to it).
class TestLeaf final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    explicit TestLeaf(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kTestLeafClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    uint32_t value = 0;
};

// A stored object with every kind of reference a persist operation codes.
class TestNode final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    // A value whose stored form the class refuses to read back.
    static constexpr uint32_t kUnreadable = 0xBAD;

    explicit TestNode(ZUtils::Unknown* outer);
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kTestNodeClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    uint32_t value = 0;
    ZStore::ObjectSlot<ZIO::Persistent> next;  // mask 1
    ZStore::ObjectSlot<ZIO::Persistent> other; // mask 2
    uint32_t plain = 0;                        // a plain object id, mask 4
    uint32_t weakOid = 0;                      // a weak reference, mask 8
    ZUtils::UUID weakDatabase{};
    ZStore::ObjectSlot<ZIO::Persistent> embedded; // coded twice: "embedded", "embeddedAgain"
    ZStore::Ref<ZIO::Persistent> ref;
};

// The TestNode behind any interface of a stored node.
TestNode* nodeOf(ZUtils::Unknown* object);
ZUtils::Ptr<ZStore::Storable> storableOf(ZUtils::Unknown* object);

// A media object that only has a URI (the medium a database says it lives on).
class TestMedia final : public ZUtils::Implement<ZIO::MediaObject> {
public:
    explicit TestMedia(const char* uri) : mUri(uri) {}
    uint64_t size() override { return 0; }
    const char* mimeType() override { return "application/octet-stream"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return mUri.utf8(); }
    const char* path() override { return mUri.utf8(); }
    uint64_t lastModified() override { return ~0ull; }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    bool exists() override { return false; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kNotImplemented; }

private:
    ZUtils::String mUri;
};

// A new TestNode holding the value in the database, with a name and an id when given.
ZUtils::Ptr<ZIO::Persistent> createNode(ZStore::Database* database, uint32_t value, const char* name = nullptr,
                                        uint32_t oid = 0);
// The ids an enumerator gives, in its order.
std::vector<uint32_t> idsOf(ZStore::EnumOID* ids);
// The classes the database lists (getClasses), in its order; a failed call fails the test.
std::vector<ZUtils::UUID> classesOf(ZStore::Database* database);
// Writes through a binary codec with `write`, then reads the bytes back through
// another with `read`; a failed step fails the test.
using CodeStep = std::function<ZUtils::Result(ZIO::Codec*)>;
void rewriteThroughCodec(const CodeStep& write, const CodeStep& read);
// Codes `from` as the stream's object `name` and reads the bytes back into `into`, an
// object of the same class.
void copyThroughCodec(const char* name, ZIO::Persistent* from, ZIO::Persistent* into);

// Writes the entry's object through the database codec over the binary codec and
// hands the bytes to the database's storeObjectData (what a database's writeObject does).
ZUtils::Result writeEntry(ZStore::GenericDatabase* database, ZStore::DBObject* entry);

class TestDatabase final : public ZUtils::Implement<ZStore::GenericDatabase> {
public:
    // A new database (objects 1 to 3 made, the reverse index attached) connected to
    // the database manager.
    static ZUtils::Ptr<TestDatabase> create();
    ~TestDatabase() override;

    // Flushes, then drops every object the database itself holds, so that objects no
    // one else holds leave memory; the name index is read again from its stored form.
    void reloadFromStore();
    // A new TestNode (value set) in the database, with a name when given.
    ZUtils::Ptr<ZIO::Persistent> createNode(uint32_t value, const char* name = nullptr);
    // The node with the id, loaded when needed.
    ZUtils::Ptr<ZIO::Persistent> node(uint32_t oid);
    ZStore::Index* names() { return mNames.get(); }
    ZStore::DatabaseHeader* header() { return mHeader.get(); }
    bool stored(uint32_t oid) const { return mStored.count(oid) != 0; }
    bool inMemory(uint32_t oid) const { return mTable.count(oid) != 0; }
    uint8_t state(uint32_t oid) const;
    void forgetStoredForm(uint32_t oid) { mStored.erase(oid); }
    const std::vector<uint32_t>& deleted() const { return mDeleted; }
    uint32_t headerWrites() const { return mHeaderWrites; }

    // MediaHandler
    ZUtils::Result setMediaObject(ZIO::MediaObject* media) override { return ZUtils::setMember(mMedia, media); }
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override { return ZUtils::handOut(mMedia, out); }
    // Database
    ZUtils::Result getDatabaseId(ZUtils::UUID* out) override;
    ZUtils::Result open() override { return ZUtils::kNotImplemented; }
    ZUtils::Result setResolver(ZStore::DatabaseResolver* resolver) override;
    ZUtils::Result getResolver(ZStore::DatabaseResolver** out) override;
    ZUtils::Result setMode(int32_t mode) override { return ZUtils::setMember(mMode, mode); }
    int32_t getMode() override { return mMode; }
    ZUtils::Result addClassRegistry(const char*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeClassRegistry(const char*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getClassRegistries(ZUtils::StringCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                const ZUtils::UUID& interfaceId, void** out) override;
    bool isLoaded(uint32_t oid) override;
    ZUtils::Result getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out) override;
    ZUtils::Result getObjectSize(uint32_t, size_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getObject(uint32_t oid, const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    ZUtils::Result deleteObject(uint32_t oid, int32_t referenceFlags) override;
    ZUtils::Result getNameIndex(ZStore::Index** out) override { return ZUtils::handOut(mNames, out); }
    ZUtils::Result flush() override;
    ZUtils::Result enumStoredObjects(ZStore::EnumOID**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result enumLoadedObjects(ZStore::EnumOID**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result enumModifiedObjects(ZStore::EnumOID**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result enumObjectsOfClass(const ZUtils::UUID&, ZStore::EnumOID**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getClasses(ZUtils::UUIDCollector**) override { return ZUtils::kNotImplemented; }
    uint32_t getNextId() override { return mHeader->nextId(); }
    uint32_t getObjectsWritten() override { return mHeader->objectsWritten(); }
    ZUtils::Result enableObjectMessages() override { return ZUtils::kSuccess; }
    ZUtils::Result disableObjectMessages() override { return ZUtils::kSuccess; }
    uint32_t addReference(const ZUtils::UUID& databaseId, uint32_t targetOid) override;
    ZUtils::Result releaseReference(uint32_t number) override;
    ZUtils::Result getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid) override;
    ZUtils::Result setObjectListener(ZStore::ObjectListener* listener) override;
    ZUtils::Result getObjectListener(ZStore::ObjectListener** out) override;
    // GenericDatabase
    ZUtils::Result writeHeader() override;
    ZUtils::Result writeObject(ZStore::DBObject* entry) override;
    ZUtils::Result removeEntry(uint32_t oid) override;
    ZUtils::Result readObject(uint32_t oid, ZIO::Codec** out) override;
    bool exists(uint32_t oid) override;
    ZUtils::Result storeObjectData(uint32_t oid, ZIO::DataStream* data) override;
    ZUtils::Result removeClassEntry(uint32_t, const ZUtils::UUID&, uint32_t, const uint32_t*) override
    {
        return ZUtils::kSuccess;
    }
    void objectModified(uint32_t, bool) override {}
    void setBatchWrite(bool) override {}

private:
    TestDatabase() = default;
    void initialise();

    ZUtils::Ptr<ZStore::DatabaseHeader> mHeader;
    ZUtils::Ptr<ZStore::Index> mNames;
    ZUtils::Ptr<ZStore::ObjectListener> mListener;
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    int32_t mMode = ZStore::ReadWrite;
    // The entries in memory (not counted: an entry leaves when it is destroyed).
    std::map<uint32_t, ZStore::DBObject*> mTable;
    std::map<uint32_t, std::vector<uint8_t>> mStored;
    std::vector<uint32_t> mDeleted;
    uint32_t mHeaderWrites = 0;
};

// A fixture that starts from an empty journal with two test databases, A and B.
class TwoDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Journal::instance().clear();
        a = TestDatabase::create();
        b = TestDatabase::create();
    }

    ZUtils::Ptr<TestDatabase> a;
    ZUtils::Ptr<TestDatabase> b;
};

// Records the store's messages of one type.
class MessageRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    struct Received {
        uint32_t oid;
        ZUtils::UUID databaseId;
        bool hasDatabase;
    };

    explicit MessageRecorder(uint32_t type);
    ~MessageRecorder() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;
    // Delivers the posted messages.
    void dispatch();
    // Stops listening (before the recorder's last reference goes).
    void stop();

    std::vector<Received> received;

private:
    ZUtils::Ptr<ZMessage::MessageManager> mService;
};

// Subscribes a recorder for the test's lifetime.
struct ScopedRecorder {
    explicit ScopedRecorder(uint32_t type) : recorder(make<MessageRecorder>(type)) {}
    ~ScopedRecorder() { recorder->stop(); }
    ZUtils::Ptr<MessageRecorder> recorder;
};

} // namespace StoreTest
