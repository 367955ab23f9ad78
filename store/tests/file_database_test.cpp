// The file database: a new file made on open, objects written by a flush and read
// back after reopening, deletions, and the refusals of open.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FileDatabase.h"
#include "StoreTestSupport.h"
#include "VolumeTestMedia.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreResults.h"
#include "zstore/Text.h"
#include "zutils/Config.h"
#include "zutils/EnumWalk.h"

namespace StoreTest {
namespace {

using VolumeTest::FileMedium;

// Medium and mode are set before open(), since an open database refuses another medium. The
// database is returned even when open() was expected to fail, so a test of a refusal can call this
// and ignore the result.
ZUtils::Ptr<ZStore::ZFileDatabase> openFileDatabase(const std::string& path, int32_t mode,
                                                    ZUtils::Result expected = ZUtils::kSuccess)
{
    ZUtils::Ptr<ZStore::ZFileDatabase> database = ZUtils::make<ZStore::ZFileDatabase>();
    EXPECT_EQ(database->setMediaObject(FileMedium::make(path).get()), ZUtils::kSuccess);
    EXPECT_EQ(database->setMode(mode), ZUtils::kSuccess);
    EXPECT_EQ(database->open(), expected);
    return database;
}

// Keeps the order in which the database lists its objects, which the test of loaded and stored
// objects relies on. The list also holds the objects of the database's own indexes, so callers
// search it for their ids instead of comparing the whole.
std::vector<uint32_t> storedIds(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::EnumOID> ids;
    database->enumStoredObjects(ids.put());
    return ZUtils::itemsOf(ids.get());
}

// The main road: a ".z2" file named by URI is opened through the database manager,
// filled, flushed, and found again with its objects after it was closed.
TEST(FileDatabaseByURI, OpensThroughTheManagerAndReopensWithItsObjects)
{
    TempFolder folder;
    const std::string uri = "file://" + folder.file("world.z2");
    ZUtils::UUID id{};
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ASSERT_EQ(database->getDatabaseId(&id), ZUtils::kSuccess);
        ZUtils::Ptr<ZIO::Persistent> object;
        ASSERT_EQ(database->createObject(0, "planet", kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        // A new object is written by the next flush with whatever values it has by then, without
        // setModified(). An object loaded from the file does need that call after a change.
        nodeOf(object.get())->value = 42;
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    // The first database was closed at the end of the block above, so what is read from here on
    // comes from the file.
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::UUID reopenedId{};
    database->getDatabaseId(&reopenedId);
    // The same id shows that the existing file was read and no new database was made in its place.
    EXPECT_EQ(reopenedId, id);
    ZUtils::Ptr<ZIO::Persistent> planet = storedNamed<ZIO::Persistent>(database.get(), "planet");
    ASSERT_TRUE(planet);
    EXPECT_EQ(nodeOf(planet.get())->value, 42u);
}

// References to another database taken in an earlier session are given back when
// the objects that hold them are written again without them or deleted: the
// database then no longer opens the other one.
TEST(FileDatabaseByURI, ReferencesOfAnEarlierSessionAreGivenBack)
{
    TempFolder folder;
    const std::string here = "file://" + folder.file("here.z2");
    const std::string there = "file://" + folder.file("there.z2");
    // Outlives all the sessions below, so it can be asked whether the other database is still open
    // after its user has closed.
    ZStore::CDatabaseManager manager;
    ASSERT_TRUE(manager);
    ZUtils::UUID idOfThere{};
    {
        // Declared before its user and therefore destroyed after it: the database holding the
        // references closes first.
        ZStore::CDatabase other(there.c_str(), ZStore::ReadWrite);
        ZStore::CDatabase database(here.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(other && database);
        other->getDatabaseId(&idOfThere);
        ZUtils::Ptr<ZIO::Persistent> target, cleared, deleted;
        ASSERT_EQ(other->createObject(0, "target", kTestNodeClass, ZIO::Persistent::kIID, target.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "cleared", kTestNodeClass, ZIO::Persistent::kIID, cleared.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "deleted", kTestNodeClass, ZIO::Persistent::kIID, deleted.putVoid()),
                  ZUtils::kSuccess);
        // Two objects refer to the same target, each through a different field. One reference is
        // later cleared and the other goes with its deleted object; if either were not given back,
        // the other database would still be opened.
        nodeOf(cleared.get())->next.reset(target.get());
        nodeOf(deleted.get())->other.reset(target.get());
        ASSERT_EQ(other->flush(), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    {
        // The reopened database opens the other one for its references.
        ZStore::CDatabase database(here.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZStore::Database> found;
        // Nothing in this block opens there.z2 by its address. That the manager finds it shows
        // that opening here.z2 brought it along.
        ASSERT_EQ(manager->findDatabase(idOfThere, found.put()), ZUtils::kSuccess);
        // The test's own pointer would keep the other database open past the end of this block and
        // spoil the check that it closes with its user.
        found = nullptr;
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZIO::Persistent> cleared;
        ASSERT_EQ(names->getObject("cleared", ZIO::Persistent::kIID, cleared.putVoid()), ZUtils::kSuccess);
        ASSERT_TRUE(nodeOf(cleared.get())->next);
        nodeOf(cleared.get())->next.reset();
        // Clearing the field of a loaded object does not by itself tell the database of the
        // change; the mark makes the flush write the object again, now without its reference.
        storableOf(cleared.get())->setModified(true);
        // The test fetches only the id of this object, never the object itself. Its reference was
        // stored in the earlier session and must be given back all the same.
        ASSERT_EQ(database->deleteObject(names->lookup("deleted"), 0), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZUtils::Ptr<ZStore::Database> found;
    // Has to hold before the last reopening, or a database left over from the session above could
    // be mistaken for one opened by it.
    ASSERT_EQ(manager->findDatabase(idOfThere, found.put()), ZStore::kNothingFound) << "closed with its user";
    // The same kind of opening found the other database in the block above. Now that both
    // references are gone, it must no longer do so.
    ZStore::CDatabase database(here.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    EXPECT_EQ(manager->findDatabase(idOfThere, found.put()), ZStore::kNothingFound)
        << "nothing refers to the other database any more";
}

} // namespace

TEST(FileDatabase, NewFileIsInitialisedAndObjectsComeBackAfterReopening)
{
    std::string path = VolumeTest::freshPath("filedb");
    uint32_t first = 0, second = 0;
    {
        auto database = openFileDatabase(path, ZStore::ReadWrite);
        ZStore::Volume* volume = database->volume();
        ASSERT_NE(volume, nullptr);
        for (const char* name : {"header", "OIDIndexPos", "OIDIndexPreRead"}) {
            // Starts at 0 for every name, since 0 is what the check below takes to mean that the
            // volume has no such entry.
            uint64_t pos = 0;
            volume->findNamed(name, &pos, nullptr);
            EXPECT_NE(pos, 0u) << name;
        }
        EXPECT_EQ(database->index()->root(), 1032u);

        ZUtils::Ptr<ZIO::Persistent> a, b;
        ASSERT_EQ(database->createObject(0, "first", kTestNodeClass, ZIO::Persistent::kIID, a.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, nullptr, kTestNodeClass, ZIO::Persistent::kIID, b.putVoid()),
                  ZUtils::kSuccess);
        nodeOf(a.get())->value = 11;
        nodeOf(b.get())->value = 22;
        first = storableOf(a.get())->getOid();
        second = storableOf(b.get())->getOid();
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        size_t size = 0;
        EXPECT_EQ(database->getObjectSize(first, &size), ZUtils::kSuccess);
        EXPECT_GT(size, 0u);
        // An id that was never given out has a result of its own, so it cannot be mistaken for an
        // object of size 0.
        EXPECT_EQ(database->getObjectSize(999, &size), ZStore::kNoSuchObject);
    }
    {
        // The second session reads both objects, then changes one and deletes the other. It needs
        // a writable database, and the third session checks what arrived in the file.
        auto database = openFileDatabase(path, ZStore::ReadWrite);
        std::vector<uint32_t> ids = storedIds(database.get());
        EXPECT_NE(std::find(ids.begin(), ids.end(), first), ids.end());
        EXPECT_NE(std::find(ids.begin(), ids.end(), second), ids.end());
        ZIO::PersistentInfo info{};
        // Class information comes from the stored data alone: asking for it must not bring the
        // object into memory, as the check of isLoaded() confirms.
        ASSERT_EQ(database->getPersistentInfo(second, &info), ZUtils::kSuccess);
        EXPECT_EQ(info.clsid, kTestNodeClass);
        EXPECT_FALSE(database->isLoaded(second)) << "read without loading the object";

        ZUtils::Ptr<ZIO::Persistent> a;
        ASSERT_EQ(database->getObject(first, ZIO::Persistent::kIID, a.putVoid()), ZUtils::kSuccess);
        EXPECT_EQ(nodeOf(a.get())->value, 11u);
        nodeOf(a.get())->value = 33;
        // Without this mark the flush would have no reason to write the loaded object again, and
        // the last session would still read 11 instead of 33.
        storableOf(a.get())->setModified(true);
        ASSERT_EQ(database->deleteObject(second, 0), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    auto database = openFileDatabase(path, ZStore::ReadOnly);
    ZUtils::Ptr<ZIO::Persistent> a;
    ASSERT_EQ(database->getObject(first, ZIO::Persistent::kIID, a.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(a.get())->value, 33u);
    EXPECT_FALSE(database->exists(second));
    // A database that is open refuses both a second open() and a new medium, with different
    // results; neither call may disturb the one in use.
    EXPECT_EQ(database->open(), ZStore::kDatabaseAlreadyOpen);
    EXPECT_EQ(database->setMediaObject(FileMedium::make(path).get()), ZUtils::kFailure);
}

// Every object is filed by class in the internal index: runs of one class and
// switches between classes, over more keys than one page of a class holds, come back
// by class after reopening.
TEST(FileDatabase, ObjectsMadeInRunsOfTwoClassesAreListedByClassAfterReopening)
{
    std::string path = VolumeTest::freshPath("filedb-classes");
    std::vector<uint32_t> nodes, texts;
    {
        auto database = openFileDatabase(path, ZStore::ReadWrite);
        // The runs add up to 103 nodes and 83 texts. The long ones fill more than a page of their
        // class, while the short ones switch class after one to three objects, so that filing has
        // to return to a class it has left.
        const std::pair<ZUtils::UUID, int> runs[] = {{kTestNodeClass, 100},
                                                     {ZStore::CText::kCLSID, 3},
                                                     {kTestNodeClass, 1},
                                                     {ZStore::CText::kCLSID, 80},
                                                     {kTestNodeClass, 2}};
        for (const auto& [classId, count] : runs) {
            for (int i = 0; i < count; ++i) {
                // The pointer ends with each turn of the loop, so nothing in the test holds the
                // new objects when the flush comes. They have to reach the file nevertheless.
                ZUtils::Ptr<ZIO::Persistent> object;
                ASSERT_EQ(database->createObject(0, nullptr, classId, ZIO::Persistent::kIID, object.putVoid()),
                          ZUtils::kSuccess);
                (classId == kTestNodeClass ? nodes : texts).push_back(storableOf(object.get())->getOid());
            }
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    auto database = openFileDatabase(path, ZStore::ReadOnly);
    auto idsOfClass = [&](const ZUtils::UUID& classId) {
        ZUtils::Ptr<ZStore::EnumOID> ids;
        std::vector<uint32_t> all;
        EXPECT_EQ(database->enumObjectsOfClass(classId, ids.put()), ZUtils::kSuccess);
        uint32_t oid = 0, fetched = 0;
        // Tests the enumerator first, because a failed EXPECT_EQ above does not leave the lambda
        // and the pointer may be empty.
        while (ids && ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1)
            all.push_back(oid);
        std::sort(all.begin(), all.end());
        return all;
    };
    // Only the listed ids were sorted. The expected ones stand in the order of creation, so
    // equality also needs each new object to get a higher id than the one before.
    EXPECT_EQ(idsOfClass(kTestNodeClass), nodes);
    EXPECT_EQ(idsOfClass(ZStore::CText::kCLSID), texts);
}

// A new database holds its name index, internal index and reverse index (1 to 3)
// and, before any object of a caller, the objects those indexes are made of: the
// pages of their trees and the nested indexes under "clsid/" that file every
// object by class, each of them a stored object with an id of its own.
TEST(FileDatabase, IdsBeforeTheFirstCallersObjectBelongToTheDatabasesOwnIndexes)
{
    auto database = openFileDatabase(VolumeTest::freshPath("filedb_first_id"), ZStore::ReadWrite);
    ZUtils::Ptr<ZIO::Persistent> first;
    ASSERT_EQ(database->createObject(0, nullptr, kTestNodeClass, ZIO::Persistent::kIID, first.putVoid()),
              ZUtils::kSuccess);
    const uint32_t firstId = storableOf(first.get())->getOid();
    // Ids 1 to 12 are taken by then: three for the indexes themselves and nine for their pages and
    // nested indexes. A change in how a new database builds its indexes moves this number.
    EXPECT_EQ(firstId, 13u);
    const std::vector<ZUtils::UUID> ownClasses = {ZStore::CIndex::kCLSID, ZStore::kIndexNodeClass,
                                                  ZStore::CReverseIndex::kCLSID, ZStore::kReverseIndexNodeClass};
    // Walks the ids 1 to 12. Each must belong to a stored object, so there may be no gaps, and its
    // class must be an index or an index page.
    for (uint32_t oid = 1; oid < firstId; ++oid) {
        ZIO::PersistentInfo info{};
        ASSERT_EQ(database->getPersistentInfo(oid, &info), ZUtils::kSuccess) << oid;
        EXPECT_NE(std::find(ownClasses.begin(), ownClasses.end(), info.clsid), ownClasses.end()) << oid;
    }
}

TEST(FileDatabase, StoredDataWaitForTheFlushAndLoadedObjectsAreListedFirst)
{
    std::string path = VolumeTest::freshPath("filedb_enum");
    std::vector<uint32_t> ids;
    {
        auto database = openFileDatabase(path, ZStore::ReadWrite);
        for (uint32_t value = 0; value < 4; ++value) {
            ZUtils::Ptr<ZIO::Persistent> node;
            ASSERT_EQ(database->createObject(0, nullptr, kTestNodeClass, ZIO::Persistent::kIID, node.putVoid()),
                      ZUtils::kSuccess);
            nodeOf(node.get())->value = value;
            ids.push_back(storableOf(node.get())->getOid());
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    auto database = openFileDatabase(path, ZStore::ReadWrite);
    // Read after the open and before anything is stored, so that a difference found later can only
    // come from storeObjectData().
    std::vector<uint8_t> committedHeader = VolumeTest::readFile(path);
    committedHeader.resize(1024);

    // Storing data between flushes leaves the volume header alone.
    ZIO::CDataStream data;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(data.get());
    uint32_t written = 0;
    // Three bytes without the closing zero, which is the size that getObjectSize() has to report
    // below.
    out->write("raw", 3, &written, true);
    data->close();
    // Replaces the data of a stored node with bytes that are no node. This object must not be
    // loaded afterwards, so the rest of the test loads another one.
    ASSERT_EQ(database->storeObjectData(ids[1], data.get()), ZUtils::kSuccess);
    std::vector<uint8_t> header = VolumeTest::readFile(path);
    header.resize(1024);
    EXPECT_EQ(header, committedHeader);
    size_t size = 0;
    // The new size is visible at once, although the volume header in the file still describes the
    // state of the last flush.
    ASSERT_EQ(database->getObjectSize(ids[1], &size), ZUtils::kSuccess);
    EXPECT_EQ(size, 3u);

    // Loaded objects first, then the stored ones not loaded, each in ascending order.
    ZUtils::Ptr<ZIO::Persistent> loaded;
    // A node from the middle is loaded so that the two orders differ. If the ids were 13 to 16,
    // then 15 would have to come before 13 and 14, which a plain ascending list would put first.
    ASSERT_EQ(database->getObject(ids[2], ZIO::Persistent::kIID, loaded.putVoid()), ZUtils::kSuccess);
    std::vector<uint32_t> listed = storedIds(database.get());
    // The four nodes and at least one object of the database's own indexes.
    ASSERT_GE(listed.size(), 5u);
    auto at = std::find(listed.begin(), listed.end(), ids[2]);
    ASSERT_NE(at, listed.end());
    for (uint32_t id : {ids[0], ids[1], ids[3]}) {
        auto stored = std::find(listed.begin(), listed.end(), id);
        ASSERT_NE(stored, listed.end()) << id;
        EXPECT_GT(stored, at) << id;
        // A loaded object also has a stored copy, so the listing has two sources; no id may come
        // out twice.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 1) << id;
    }
    // Everything behind the loaded node has to ascend, the stored objects of the indexes included.
    std::vector<uint32_t> tail(at + 1, listed.end());
    EXPECT_TRUE(std::is_sorted(tail.begin(), tail.end()));
}

// The last time-based id the machine made, as remembered in the user's configuration.
std::string rememberedLastId()
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    // An id in braces takes 38 characters, which with the closing zero fits into 40.
    char text[40] = {};
    uint32_t size = sizeof text;
    // A missing entry and a failed read both give an empty string. The caller compares the result
    // with a real id first, so an unreadable configuration fails the test instead of passing as
    // unchanged.
    if (ZUtils::failed(ZUtils::CDefaultConfig::theConfig()->openEntry("ZCom.UUID", false, entry.put())) || !entry ||
        ZUtils::failed(entry->getString("lastID", text, &size)))
        return {};
    return text;
}

// Opening a database, read-only or writable, leaves the user's configuration alone:
// its header's id comes from the file.
TEST(FileDatabase, OpeningWritesNothingToTheUserConfiguration)
{
    std::string path = VolumeTest::freshPath("filedb_config");
    ZUtils::UUID id{};
    {
        // The file is made before the marker id, as a new database needs an id of its own and
        // making one may change the remembered entry.
        auto database = openFileDatabase(path, ZStore::ReadWrite);
        ASSERT_EQ(database->getDatabaseId(&id), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZUtils::UUID marker;
    ASSERT_EQ(marker.createTimeBased(), ZUtils::kSuccess);
    const std::string remembered = rememberedLastId();
    // Proves that making a time-based id does change the entry. Without this, finding it unchanged
    // after the openings below would show nothing.
    ASSERT_EQ(remembered, marker.toString().utf8());
    for (int32_t mode : {ZStore::ReadOnly, ZStore::ReadWrite}) {
        SCOPED_TRACE(mode);
        auto database = openFileDatabase(path, mode);
        ZUtils::UUID opened{};
        ASSERT_EQ(database->getDatabaseId(&opened), ZUtils::kSuccess);
        EXPECT_EQ(opened, id);
        // Checked while the database is still open: had the opening made a time-based id, even one
        // that was thrown away again, the entry would no longer be the marker.
        EXPECT_EQ(rememberedLastId(), remembered);
    }
}

TEST(FileDatabase, OpenRefusals)
{
    ZUtils::Ptr<ZStore::ZFileDatabase> database = ZUtils::make<ZStore::ZFileDatabase>();
    EXPECT_EQ(database->open(), ZUtils::kFailure) << "no medium";

    std::string missing = VolumeTest::freshPath("filedb_missing");
    // A reader does not create the file it is asked for, so a missing one is reported as nothing
    // found.
    openFileDatabase(missing, ZStore::ReadOnly, ZStore::kNothingFound);

    // A committed volume without "header" is not a database for a reader.
    std::string bare = VolumeTest::freshPath("filedb_bare");
    {
        ZStore::Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(bare).get(), 1), ZUtils::kSuccess);
        // The commit makes this a complete volume, so that the refusal below is due to the absent
        // "header" entry and not to a half-made file.
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    }
    // Here there is a volume but no database in it, and the result differs from the kNothingFound
    // of a missing file.
    openFileDatabase(bare, ZStore::ReadOnly, ZUtils::kFailure);
}

} // namespace StoreTest
