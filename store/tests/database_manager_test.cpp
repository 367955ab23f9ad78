// The database manager: connecting, finding databases by id and objects by name and
// class, the open actions held and run, the listener and the media types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryDatabase.h"
#include "ObjectCache.h"
#include "Resolvers.h"
#include "StoreTestSupport.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoreResults.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"

namespace StoreTest {
namespace {

// Both the registration below and the createObject() call in the open action test use this id, so
// the two must stay the same for the database to be able to make a CountingAction.
constexpr ZUtils::UUID kCountingActionClass = ZUtils::UUID::literal("{5D0A1C10-7E2B-4C38-9F11-3A2B1C0D0E20}");

// An open action that counts its runs.
class CountingAction final : public ZUtils::ImplementAggregatable<ZStore::OpenAction> {
public:
    explicit CountingAction(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ZUtils::Result run() override
    {
        ++runs;
        return ZUtils::kSuccess;
    }
    // Static because the database makes the action through its factory and the test sees it only
    // as an OpenAction. The count therefore lasts as long as the process, and a test sets it to 0
    // before it relies on it.
    static inline int runs = 0;
};

// Registers the factory while the program's static objects are set up, which is before the first
// test runs. The class id is constexpr, so it is ready by then whatever the order of
// initialisation.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CountingAction>> sAction(kCountingActionClass,
                                                                                           "StoreTest::CountingAction",
                                                                                           "CountingAction");

// Nothing has been fetched from the new collector, so what remains in it is the whole number of
// connected databases. EXPECT_EQ is used since ASSERT_EQ cannot return from a function with a
// result.
size_t connectedCount(ZStore::DatabaseManager* manager)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    EXPECT_EQ(manager->getDatabases(all.put()), ZUtils::kSuccess);
    return all->remaining();
}

class DatabaseManagerTest : public ::testing::Test {
protected:
    // Databases made by openMemoryDatabase() and TestDatabase::create() turn up in this manager
    // without being handed to it. The tests therefore compare counts with an earlier count and not
    // with a fixed number.
    ZStore::CDatabaseManager manager;
};

TEST_F(DatabaseManagerTest, FindsDatabasesByIdAndObjectsByNameAndClass)
{
    // Stays without the wanted object, so the searches below have to answer from the second of two
    // connected databases.
    auto first = openMemoryDatabase();
    auto second = openMemoryDatabase();
    ZUtils::Ptr<ZIO::Persistent> node;
    ASSERT_EQ(second->createObject(0, "wanted", kTestNodeClass, ZIO::Persistent::kIID, node.putVoid()),
              ZUtils::kSuccess);

    ZUtils::UUID id{};
    second->getDatabaseId(&id);
    ZUtils::Ptr<ZStore::Database> found;
    ASSERT_EQ(manager->findDatabase(id, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), second.get());
    // The pointer still held the second database from the search before; finding it empty
    // afterwards shows that a miss leaves no earlier result behind.
    EXPECT_EQ(manager->findDatabase(ZUtils::UUID::literal("{00000000-0000-0000-0000-0000000000AB}"), found.put()),
              ZStore::kNothingFound);
    EXPECT_FALSE(found);

    uint32_t oid = 0;
    ZUtils::UUID where{};
    // A search over all databases has to give the database's id along with the object's, since
    // each database numbers its own objects.
    ASSERT_EQ(manager->findName("wanted", &oid, &where), ZUtils::kSuccess);
    EXPECT_EQ(oid, storableOf(node.get())->getOid());
    EXPECT_EQ(where, id);
    EXPECT_EQ(manager->findName("unknown", &oid, &where), ZStore::kNothingFound);

    ZUtils::Ptr<ZIO::Persistent> byName;
    // Both searches must hand out the very object that is already loaded, not another copy of it,
    // hence the comparison of pointers.
    ASSERT_EQ(manager->getObjectByName("wanted", ZIO::Persistent::kIID, byName.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(byName.get(), node.get());
    ZUtils::Ptr<ZIO::Persistent> byClass;
    ASSERT_EQ(manager->getObjectOfClass(kTestNodeClass, ZIO::Persistent::kIID, byClass.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(byClass.get(), node.get());
    EXPECT_EQ(manager->getObjectOfClass(kTestLeafClass, ZIO::Persistent::kIID, byClass.putVoid()),
              ZStore::kNothingFound);

    // A stored object's neighbour is made in its database.
    ZUtils::Ptr<ZIO::Persistent> near;
    // The first argument only picks the database: the new object has to land in the second one,
    // where the node lives, although the first is connected too.
    ASSERT_EQ(manager->createObject(node.get(), "near", kTestNodeClass, ZIO::Persistent::kIID, near.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Database> home;
    storableOf(near.get())->getDatabase(home.put());
    EXPECT_EQ(home.get(), second.get());
}

TEST_F(DatabaseManagerTest, FindsANamedObjectOnlyByAGivenNameAndItsInterface)
{
    auto database = openMemoryDatabase();
    ZUtils::Ptr<ZIO::Persistent> node;
    ASSERT_EQ(database->createObject(0, "wanted", kTestNodeClass, ZIO::Persistent::kIID, node.putVoid()),
              ZUtils::kSuccess);
    // An object bound to the empty name is never what an empty name finds.
    ZUtils::Ptr<ZIO::Persistent> unnamed;
    ASSERT_EQ(database->createObject(0, "", kTestNodeClass, ZIO::Persistent::kIID, unnamed.putVoid()),
              ZUtils::kSuccess);

    EXPECT_EQ(ZStore::findNamedObject<ZIO::Persistent>("wanted").get(), node.get());
    // The name is bound, but its object does not offer the Database interface, so the result is an
    // empty pointer just as for an unknown name.
    EXPECT_FALSE(ZStore::findNamedObject<ZStore::Database>("wanted"));
    EXPECT_FALSE(ZStore::findNamedObject<ZIO::Persistent>("unknown"));
    EXPECT_FALSE(ZStore::findNamedObject<ZIO::Persistent>(""));
    EXPECT_FALSE(ZStore::findNamedObject<ZIO::Persistent>(nullptr));
}

TEST_F(DatabaseManagerTest, RefusesASecondDatabaseWithTheSameIdAndKeepsEachOnce)
{
    auto database = TestDatabase::create();
    const size_t connected = connectedCount(manager.get());
    // create() has already connected this database. Connecting the same object again gives the
    // general failure, while another object with the same id gets kDatabaseAlreadyOpen further
    // down.
    EXPECT_EQ(manager->connect(database.get()), ZUtils::kFailure);
    EXPECT_EQ(connectedCount(manager.get()), connected);

    auto twin = TestDatabase::create(); // connected under its own id
    // The twin has to leave the manager before it takes over the other id. Still connected, it
    // would be refused as the same object and the check of ids would not be reached.
    manager->disconnect(twin.get());
    twin->header()->setDatabaseId(database->header()->databaseId());
    {
        ZUtils::ErrorSuppression quiet(ZStore::kDatabaseAlreadyOpen);
        EXPECT_EQ(manager->connect(twin.get()), ZStore::kDatabaseAlreadyOpen);
    }
    // The count was taken before the twin existed: its creation added one, disconnecting took one
    // away, and the refused connect added nothing.
    EXPECT_EQ(connectedCount(manager.get()), connected);

    const size_t before = connectedCount(manager.get());
    // Dropping the test's pointer is enough to take the database off the list, so being connected
    // does not keep a database alive. The twin still lives but is not connected and does not
    // count.
    database = nullptr;
    EXPECT_EQ(connectedCount(manager.get()), before - 1);
}

TEST_F(DatabaseManagerTest, RunsOpenActionsOnConnectOrWhenTheLastHoldEnds)
{
    auto database = openMemoryDatabase();
    ZUtils::Ptr<ZStore::OpenAction> action;
    ASSERT_EQ(database->createObject(0, nullptr, kCountingActionClass, ZStore::OpenAction::kIID, action.putVoid()),
              ZUtils::kSuccess);
    CountingAction::runs = 0;
    // The database came connected from openMemoryDatabase(). It has to be taken off first, or
    // connect() would refuse it and run nothing.
    manager->disconnect(database.get());
    ASSERT_EQ(manager->connect(database.get()), ZUtils::kSuccess);
    EXPECT_EQ(CountingAction::runs, 1);

    manager->disconnect(database.get());
    // Holds are counted. With two of them, connect() leaves the runs at 1, the first release still
    // leaves 1, and the second makes it 2.
    manager->holdOpenActions();
    manager->holdOpenActions();
    ASSERT_EQ(manager->connect(database.get()), ZUtils::kSuccess);
    manager->releaseOpenActions();
    EXPECT_EQ(CountingAction::runs, 1);
    manager->releaseOpenActions();
    EXPECT_EQ(CountingAction::runs, 2);
    // A release without a hold must not run the actions a second time, so the count stays at 2.
    manager->releaseOpenActions();
    EXPECT_EQ(CountingAction::runs, 2);
}

TEST_F(DatabaseManagerTest, HandsTheListenerToEveryDatabaseAndKeepsTheDefaultMode)
{
    auto database = openMemoryDatabase();
    auto cache = make<ZStore::ObjectCacheImpl>();
    // Set while one database is already open and before the later one is made, so that both ways
    // of receiving the listener are covered.
    ASSERT_EQ(manager->setObjectListener(cache.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::ObjectListener> listener;
    database->getObjectListener(listener.put());
    EXPECT_EQ(listener.get(), cache.get());
    auto later = openMemoryDatabase();
    later->getObjectListener(listener.put());
    EXPECT_EQ(listener.get(), cache.get());
    // Null takes the listener away from databases that are already open, not just from those
    // opened afterwards.
    manager->setObjectListener(nullptr);
    later->getObjectListener(listener.put());
    EXPECT_FALSE(listener);

    EXPECT_EQ(manager->getDefaultMode(), ZStore::ReadOnly);
    manager->setDefaultMode(ZStore::Transient);
    ZUtils::Ptr<ZStore::Database> fresh;
    // Only created, not opened: a database takes the manager's default mode from the moment it is
    // made.
    ASSERT_EQ(fresh.create(ZStore::MemoryDatabase::kCLSID), ZUtils::kSuccess);
    EXPECT_EQ(fresh->getMode(), ZStore::Transient);
    // The default mode belongs to the manager and would otherwise carry over to databases made by
    // later tests.
    manager->setDefaultMode(ZStore::ReadOnly);
}

TEST_F(DatabaseManagerTest, ServesTheDatabaseMediaTypes)
{
    ZUtils::Ptr<ZIO::MediaHandlerRegistrar> registrar;
    ASSERT_EQ(registrar.query(manager.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UUIDCollector> classes;
    ZUtils::Ptr<ZUtils::StringCollector> types;
    ASSERT_EQ(registrar->getMediaHandlers(ZStore::Database::kIID, classes.put(), types.put()), ZUtils::kSuccess);
    std::vector<std::string> mimeTypes;
    const char* type = nullptr;
    uint32_t fetched = 0;
    // Takes one type at a time and stops at the first call that does not deliver exactly one. The
    // comparison after it also fixes the order of the types.
    while (types->next(1, &type, &fetched) == ZUtils::kSuccess && fetched == 1)
        mimeTypes.emplace_back(type);
    EXPECT_EQ(mimeTypes, (std::vector<std::string>{"application/x-zfile-v2", "application/x-zml-v2"}));
    // The classes were never walked, so the collector still holds both, one for each media type.
    EXPECT_EQ(classes->remaining(), 2u);
    EXPECT_EQ(registrar->getMediaHandlers(ZStore::Index::kIID, classes.put(), types.put()), ZUtils::kFailure);
}

TEST(SimpleResolver, FindsAnOpenDatabaseOrTheFileNextToTheReferringDatabase)
{
    TempFolder folder;
    const std::string recorded = "file://" + folder.file("a.zml2");
    auto resolver = make<ZStore::SimpleResolver>();
    {
        ZStore::CDatabase open(recorded.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(open);
        // Puts the file on disk, where the second half of the test has to find it after this block
        // has closed the database.
        ASSERT_EQ(open->flush(), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Database> found;
        // While the file is open, its recorded address must lead to the same database object and
        // not to a second one over the same file.
        ASSERT_EQ(resolver->resolveDatabase("", "", recorded.c_str(), found.put()), ZUtils::kSuccess);
        EXPECT_EQ(found.get(), open.get());
    }
    // Closed, and recorded somewhere else: found beside the referring database.
    ZUtils::Ptr<ZStore::Database> found;
    const std::string current = "file://" + folder.file("referring.zml2");
    // The file name of the recorded address is joined to the folder of the current one: "a.zml2"
    // from /gone is found in the temporary folder. No referring.zml2 is ever made there, as only
    // its address counts.
    ASSERT_EQ(resolver->resolveDatabase("file:///nowhere/old/referring.zml2", current.c_str(), "file:///gone/a.zml2",
                                        found.put()),
              ZUtils::kSuccess);
    ASSERT_TRUE(found);
    ZUtils::Ptr<ZIO::MediaObject> media;
    found->getMediaObject(media.put());
    EXPECT_EQ(std::string(media->path()), folder.file("a.zml2"));

    ZUtils::Ptr<ZStore::Database> none;
    ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
    EXPECT_EQ(resolver->resolveDatabase("", current.c_str(), "file:///gone/missing.zml2", none.put()),
              ZStore::kNothingFound);
    EXPECT_FALSE(none);
}

} // namespace
} // namespace StoreTest
