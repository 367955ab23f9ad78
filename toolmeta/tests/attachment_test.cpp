// The attachment of a marked-up database and the records it gives: reciprocal updates,
// counted used databases, the search for indirect users, removal and the up-to-date
// test; the manager's registry and its merged records across databases.
#include <gtest/gtest.h>

#include <string>

#include "GraphDatabase.h"
#include "LinkNode.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Text.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "ztoolmeta/ToolMeta.h"

namespace {

using ZToolMeta::ObjectMeta;
using ZToolMetaTest::GraphDatabase;

// Differs from the graph database's own id, so entries that name it count as references out of
// that database.
constexpr ZUtils::UUID kOther = ZUtils::UUID::literal("{0A1B2C3D-0000-4000-8000-000000000001}");

// Steps through the enumerator one object at a time until next() gives anything but success. A
// null enumerator counts as 0, after the failed expectation has been noted.
uint32_t recordCount(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::EnumOID> records;
    EXPECT_EQ(database->enumObjectsOfClass(ZToolMeta::kObjectMetaClass, records.put()), ZUtils::kSuccess);
    uint32_t count = 0;
    uint32_t oid = 0;
    while (records && records->next(1, &oid, nullptr) == ZUtils::kSuccess)
        ++count;
    return count;
}

ZUtils::UUID idOf(ZStore::Database* database)
{
    ZUtils::UUID id{};
    database->getDatabaseId(&id);
    return id;
}

// The one database is both the described one and the one that holds the records, so markup()
// writes into the graph file itself. The pointer handed back owns the attachment: a caller who
// drops it ends the attachment. If the object cannot be created, the failure is noted and the
// result is null.
ZUtils::Ptr<ZToolMeta::DatabaseMeta> attach(ZStore::Database* database)
{
    ZToolMeta::CDatabaseMeta meta;
    EXPECT_TRUE(meta);
    if (meta) {
        meta->setDatabase(database);
        meta->setMetaDatabase(database);
    }
    return meta;
}

// A marked-up graph database with its attachment.
struct MarkedGraph {
    // The member order matters. Each initializer uses the members above it, and destruction runs
    // the other way: the attachment goes first, then the graph, then the folder with the file. If
    // the database could not be made, id stays zero and meta null.
    ZTest::TempFolder folder;
    GraphDatabase graph = GraphDatabase::make(folder / "graph.z2");
    ZUtils::UUID id = graph.database ? idOf(graph.database.get()) : ZUtils::UUID{};
    ZUtils::Ptr<ZToolMeta::DatabaseMeta> meta = graph.database ? attach(graph.database.get()) : nullptr;

    // Needs a markup() before it, since the records do not exist until then. It notes a failure
    // but cannot stop the calling test, so callers that go on to use the pointer test it
    // themselves.
    ZUtils::Ptr<ObjectMeta> record(uint32_t oid)
    {
        ZUtils::Ptr<ObjectMeta> found;
        EXPECT_EQ(meta->findObjectMeta(id, oid, found.put()), ZUtils::kSuccess) << oid;
        return found;
    }
};

// Each test starts from a fresh graph database and its attachment.
class MarkedGraphTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. A non-null meta also implies an open
    // graph database, so the bodies use both without checking again.
    void SetUp() override { ASSERT_TRUE(g.meta); }

    MarkedGraph g;
};

using Attachment = MarkedGraphTest;
using MetaManager = MarkedGraphTest;

TEST_F(Attachment, ReciprocalUpdatesKeepBothSidesInStep)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    const ZUtils::UUID& db = g.id;
    ZUtils::Ptr<ObjectMeta> a = g.record(g.graph.a), d = g.record(g.graph.d);
    ASSERT_TRUE(a && d);

    // The last argument asks for the reciprocal update: adding d to what a uses also enters a
    // among d's users. The markup gave no such entry, because a reaches d only through b.
    EXPECT_EQ(a->addUsed(db, g.graph.d, 0x01, true), ZUtils::kSuccess);
    EXPECT_GE(d->findUser(db, g.graph.a, 0x01), 0);
    EXPECT_EQ(a->removeUsed(db, g.graph.d, true), ZUtils::kSuccess);
    EXPECT_EQ(a->findUsed(db, g.graph.d, 0x01), -1);
    EXPECT_EQ(d->findUser(db, g.graph.a, 0x01), -1);
    // The two removals differ on a missing entry: a second removeUsed fails, while removeUser for
    // d, which is no user of a, succeeds.
    EXPECT_EQ(a->removeUsed(db, g.graph.d, true), ZUtils::kFailure);
    EXPECT_EQ(a->removeUser(db, g.graph.d, true), ZUtils::kSuccess);

    // One entry per flags, sorted; removing the user removes them all.
    EXPECT_EQ(d->addUser(db, g.graph.a, 0x02, false), ZUtils::kSuccess);
    EXPECT_EQ(d->addUser(db, g.graph.a, 0x01, false), ZUtils::kSuccess);
    EXPECT_EQ(d->addUser(db, g.graph.a, 0x01, false), ZUtils::kSuccess);
    // The markup left one user, b with 0x84. Flags 0x02 and 0x01 add two entries for a, and the
    // repeated 0x01 adds none, so 1 + 2 = 3.
    ASSERT_EQ(d->getUserCount(), 3u);
    ZUtils::UUID userDb{};
    uint32_t user = 0, flags = 0;
    // Entry 0 has flags 0x01 although 0x02 was added first: the order comes from sorting, not from
    // the calls.
    ASSERT_EQ(d->getUser(0, &userDb, &user, &flags), ZUtils::kSuccess);
    EXPECT_EQ(userDb, db);
    EXPECT_EQ(flags, 0x01u);
    // With three entries the valid indexes are 0 to 2, so an index equal to the count is refused.
    EXPECT_EQ(d->getUser(3, &userDb, &user, &flags), ZUtils::kInvalidData);
    // The user is named by its record instead of by ids. Both entries of a go in one call and b's
    // stays, 3 - 2 = 1.
    EXPECT_EQ(d->removeUserMeta(a.get(), false), ZUtils::kSuccess);
    EXPECT_EQ(d->getUserCount(), 1u);

    // The recorder has to be in place before the call whose message it counts. The refused user
    // leaves the list as it was.
    ZTest::LogRecorder log;
    EXPECT_EQ(d->addUser(kOther, g.graph.a, 0x01, false), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attempt to add alien object as user."), 1u);
    EXPECT_EQ(d->getUserCount(), 1u);
}

TEST_F(Attachment, IndirectUsersAreFoundThroughCycles)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    // Asks whether `record` is used by `user`. With `direct` set, a chain through other objects
    // does not count.
    struct Case {
        uint32_t record, user;
        bool direct, expected;
    };
    const Case cases[] = {
        {g.graph.c, g.graph.b, true, true},   // b uses c
        {g.graph.d, g.graph.a, true, false},  // a reaches d only through b
        {g.graph.d, g.graph.a, false, true},  //
        {g.graph.a, g.graph.d, false, false}, // a and c use each other; d uses nothing
        {g.graph.b, g.graph.b, false, true},  // b uses c, which uses a, which uses b
    };
    // The graph holds the cycle a, b, c, a, so the search has to end although following users
    // leads back to its start. For a, the users found are c, then a and b, and d is not among
    // them: the answer is false once the cycle is used up.
    for (const Case& c : cases)
        EXPECT_EQ(g.record(c.record)->isUsedBy(c.user, c.direct), c.expected) << c.record << " " << c.user;
}

TEST_F(Attachment, OtherDatabasesAreCountedOncePerEntry)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    ZUtils::Ptr<ObjectMeta> a = g.record(g.graph.a);
    ASSERT_TRUE(a);
    ZUtils::UUID used{};
    uint32_t refs = 0;
    // References inside the graph do not count: a uses b and c, yet no used database is listed
    // after the markup.
    EXPECT_EQ(g.meta->getUsedDatabaseCount(), 0u);
    // The second call repeats object and flags and changes nothing; the third differs in its flags
    // and makes a new entry. Three calls thus give a count of 2.
    a->addUsed(kOther, 9, 0x01, false);
    a->addUsed(kOther, 9, 0x01, false);
    a->addUsed(kOther, 9, 0x02, false);
    ASSERT_EQ(g.meta->getUsedDatabase(0, &used, &refs), ZUtils::kSuccess);
    EXPECT_EQ(used, kOther);
    EXPECT_EQ(refs, 2u);
    // One call lowers the count by one, from 2 to 1, although object 9 was entered under two
    // different flags.
    EXPECT_EQ(a->removeUsed(kOther, 9, false), ZUtils::kSuccess);
    ASSERT_EQ(g.meta->getUsedDatabase(0, &used, &refs), ZUtils::kSuccess);
    EXPECT_EQ(refs, 1u);
}

TEST_F(Attachment, RecordForgetsTheAttachmentThatWent)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    ZUtils::Ptr<ObjectMeta> a = g.record(g.graph.a);
    ASSERT_TRUE(a);
    // This drops the fixture's pointer while the record is still held. A record does not keep its
    // attachment alive: afterwards getOwner() succeeds but hands out null.
    g.meta = nullptr;
    ZUtils::Ptr<ZToolMeta::DatabaseMeta> owner;
    EXPECT_EQ(a->getOwner(owner.put()), ZUtils::kSuccess);
    EXPECT_FALSE(owner);
    // Without an owner nothing is mirrored, and nothing reaches the gone attachment.
    EXPECT_EQ(a->addUsed(g.id, g.graph.d, 0x01, true), ZUtils::kFailure);
}

TEST_F(Attachment, RemovalLeavesEmptyIndexesAndMarkupStartsAfresh)
{
    // Attaching alone writes no metadata; that takes a markup().
    EXPECT_FALSE(g.meta->hasMeta());
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    EXPECT_TRUE(g.meta->isUpToDate());
    ZUtils::Ptr<ObjectMeta> again;
    // The markup has already made a record for a, and an object cannot get a second one.
    EXPECT_EQ(g.meta->createObjectMeta(g.id, g.graph.a, again.put()), ZUtils::kFailure);

    ASSERT_EQ(g.meta->removeMeta(), ZUtils::kSuccess);
    EXPECT_FALSE(g.meta->hasMeta());
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(g.graph.database->getNameIndex(names.put()), ZUtils::kSuccess);
    // Removal takes the database record's name out of the name index, while the object index,
    // named by the prefix and the database id, keeps its entry. The next markup() therefore has to
    // work with an index that already exists.
    EXPECT_EQ(names->lookup(ZToolMeta::kDatabaseRecordName), 0u);
    EXPECT_NE(names->lookup((std::string(ZToolMeta::kObjectIndexPrefix) + g.id.toString().utf8()).c_str()), 0u);
    EXPECT_EQ(recordCount(g.graph.database.get()), 0u);

    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    // One record each for a, b, c and d; the records themselves get none.
    EXPECT_EQ(recordCount(g.graph.database.get()), 4u);
    EXPECT_TRUE(g.meta->isUpToDate());

    // Any later save that writes objects makes the metadata out of date.
    ZToolMetaTest::addNode(g.graph.database.get(), "e");
    ASSERT_EQ(g.graph.database->flush(), ZUtils::kSuccess);
    EXPECT_FALSE(g.meta->isUpToDate());
}

TEST_F(Attachment, PurgeRemovesTheRecordsOfDeletedObjects)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    ASSERT_EQ(g.graph.database->deleteObject(g.graph.d, 0), ZUtils::kSuccess);
    ASSERT_EQ(g.graph.database->flush(), ZUtils::kSuccess);

    ASSERT_EQ(g.meta->markupAndPurge(), ZUtils::kSuccess);
    ZUtils::Ptr<ObjectMeta> gone;
    EXPECT_EQ(g.meta->findObjectMeta(g.id, g.graph.d, gone.put()), ZUtils::kFailure);
    EXPECT_EQ(recordCount(g.graph.database.get()), 3u);
    ZUtils::Ptr<ZToolMeta::DBMeta> record;
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(g.graph.database->getNameIndex(names.put()), ZUtils::kSuccess);
    // Fetches the database record by its name instead of asking the attachment, so that its object
    // count can be compared with the three records just counted.
    ASSERT_EQ(names->getObject(ZToolMeta::kDatabaseRecordName, ZToolMeta::DBMeta::kIID, record.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(record->getObjectCount(), 3u);
    // The entries other records hold about it stay.
    EXPECT_GE(g.record(g.graph.b)->findUsed(g.id, g.graph.d, 0x84), 0);
}

// Counts what it is told and, when asked, leaves at the first report.
class CountingListener final : public ZUtils::Implement<ZToolMeta::MetaListener> {
public:
    explicit CountingListener(ZToolMeta::DatabaseMeta* leaveFrom) : mLeaveFrom(leaveFrom) {}
    void progress(int32_t) override
    {
        // Counted before leaving, so a listener that leaves at once still ends with one report.
        ++reports;
        if (mLeaveFrom)
            mLeaveFrom->removeListener(this);
    }
    int reports = 0;

private:
    // Not an owning pointer: the attachment has to outlive the listener's reports. Null means the
    // listener stays.
    ZToolMeta::DatabaseMeta* mLeaveFrom;
};

TEST_F(Attachment, AListenerMayLeaveDuringAPass)
{
    // The leaving listener is added first, so one that stays comes after it and must go on getting
    // reports when the list changes in the middle of the pass.
    auto leaving = ZUtils::make<CountingListener>(g.meta.get());
    auto staying = ZUtils::make<CountingListener>(nullptr);
    g.meta->addListener(leaving.get());
    g.meta->addListener(staying.get());
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    EXPECT_EQ(leaving->reports, 1);
    EXPECT_GT(staying->reports, 4);
    // The listener belongs to this test body, while the attachment lives on in the fixture, so it
    // is taken out before the body ends.
    g.meta->removeListener(staying.get());
}

TEST_F(MetaManager, ASecondAttachmentIsNotRegistered)
{
    ZToolMeta::CMetaManager manager;
    ZUtils::Ptr<ZToolMeta::DatabaseMeta> registered;
    // Nothing here registers g.meta by hand: attaching did so, and a manager obtained later finds
    // it.
    ASSERT_EQ(manager->getDatabaseMeta(g.id, registered.put()), ZUtils::kSuccess);
    EXPECT_EQ(registered.get(), g.meta.get());
    {
        // The message is logged while the second attachment is being set up, so the recorder has
        // to exist first. The first registration stays in force as long as both are alive.
        ZTest::LogRecorder log;
        ZUtils::Ptr<ZToolMeta::DatabaseMeta> second = attach(g.graph.database.get());
        EXPECT_EQ(log.count("DatabaseMeta already registered"), 1u);
        ASSERT_EQ(manager->getDatabaseMeta(g.id, registered.put()), ZUtils::kSuccess);
        EXPECT_EQ(registered.get(), g.meta.get());
        registered = nullptr;
    }
    // The second one's going dropped the id, whoever registered it.
    EXPECT_EQ(manager->getDatabaseMeta(g.id, registered.put()), ZUtils::kFailure);

    // An attachment without a described database registers nothing.
    ZToolMeta::CDatabaseMeta lone;
    EXPECT_EQ(manager->registerDatabaseMeta(lone.get()), ZUtils::kFailure);
}

TEST_F(MetaManager, MergesTheRecordsOfEveryAttachedDatabase)
{
    ASSERT_EQ(g.meta->markup(), ZUtils::kSuccess);
    // A second database whose node e uses c of the graph.
    ZUtils::Ptr<ZStore::Database> other;
    ASSERT_EQ(ZStore::openDatabase((g.folder / "other.z2").c_str(), ZStore::ReadWrite, nullptr, other.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZToolMetaTest::LinkNode> node;
    uint32_t e = ZToolMetaTest::addNode(other.get(), "e", &node);
    ASSERT_TRUE(node);
    // The weak link stores the database id beside the object id, because c lives in another file.
    // It is made before the markup of `other`, which has to find it.
    node->linkWeak(g.id, g.graph.c, 0x04);
    ZUtils::Ptr<ZToolMeta::DatabaseMeta> otherMeta = attach(other.get());
    ASSERT_EQ(otherMeta->markup(), ZUtils::kSuccess);
    ZUtils::UUID otherId = idOf(other.get());

    ZUtils::UUID used{};
    uint32_t refs = 0;
    // The weak link from e is the single reference leaving this database, hence one used database
    // with a count of 1.
    ASSERT_EQ(otherMeta->getUsedDatabase(0, &used, &refs), ZUtils::kSuccess);
    EXPECT_EQ(used, g.id);
    EXPECT_EQ(refs, 1u);
    ZUtils::Ptr<ZStore::Text> hint;
    // The markup also noted a name for the used database, under which it can be shown by its id.
    ASSERT_EQ(otherMeta->getDatabaseNameHint(g.id, hint.put()), ZUtils::kSuccess);
    EXPECT_EQ(hint->getText(), g.graph.displayName());

    ZToolMeta::CMetaManager manager;
    ZUtils::Ptr<ObjectMeta> merged;
    ASSERT_EQ(manager->getObjectMeta(g.id, g.graph.c, merged.put()), ZUtils::kSuccess);
    // The graph's own record of c gives the users a and b, and the record kept in the other
    // database adds e. Neither database alone holds all three.
    EXPECT_EQ(merged->getUserCount(), 3u);
    EXPECT_GE(merged->findUser(g.id, g.graph.a, 0x04), 0);
    EXPECT_GE(merged->findUser(g.id, g.graph.b, 0x02), 0);
    EXPECT_GE(merged->findUser(otherId, e, 0x04), 0);
    EXPECT_TRUE(merged->isUsedBy(g.graph.b, true));
    // A merged record can be read but not changed.
    EXPECT_EQ(merged->addUser(g.id, g.graph.d, 0x01, false), ZUtils::kFailure);
    ZUtils::UUID userDb{};
    uint32_t user = 0, flags = 0;
    EXPECT_EQ(merged->getUser(3, &userDb, &user, &flags), ZUtils::kInvalidData);
    EXPECT_EQ(manager->getObjectMeta(g.id, 999999, merged.put()), ZUtils::kFailure);

    // The name stays cached once the database is closed.
    otherMeta = nullptr;
    node = nullptr;
    // Asked while the database is still open. The attachment and the node are released before it,
    // so that clearing `other` gives up the test's last hold on the database, and the second
    // lookup has to give the same text without it.
    ASSERT_EQ(manager->getDatabaseName(otherId, hint.put()), ZUtils::kSuccess);
    other = nullptr;
    ZUtils::Ptr<ZStore::Text> cached;
    ASSERT_EQ(manager->getDatabaseName(otherId, cached.put()), ZUtils::kSuccess);
    EXPECT_STREQ(cached->getText(), hint->getText());
}

} // namespace
