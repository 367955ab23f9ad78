// The XML database: opened over a URI or a media object, it reads every object of
// its document, writes the whole document on flush (read-write mode only), and a
// flush that fails leaves the previous document in place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "StoreTestSupport.h"
#include "XMLDatabase.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoreResults.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace StoreTest {
namespace {

// The same id is given to the factory registration, to getPersistentInfo and to createObject, so
// an object is stored under the class it is made by.
constexpr ZUtils::UUID kRefuserClass = ZUtils::UUID::literal("{5D0A1C10-7E2B-4C38-9F11-3A2B1C0D0E10}");

// A stored object whose stored form cannot be written while `refuse` is set.
class Refuser final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    // The outer object is passed on to the base, as a factory for aggregatable classes makes the
    // instance on behalf of another object.
    explicit Refuser(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kRefuserClass, 1);
    }
    // Refuses only while writing. Reading ignores the switch, so a stored object can be loaded
    // whatever its state.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        if (!codec->isReading() && refuse)
            return ZUtils::kFailure;
        return codec->codeUInt32("value", &value);
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Static, so one assignment affects every instance, including those a test reaches only
    // through an interface pointer.
    static inline bool refuse = false;
    uint32_t value = 0;
};

// Registered during static initialization, before any test body runs, so that createObject can
// find the class by its id.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Refuser>> sRefuser(kRefuserClass,
                                                                                     "StoreTest::Refuser", "Refuser");

// Reads in binary mode, so two contents compare byte for byte. A file that cannot be opened gives
// an empty string, so callers comparing contents must first make sure there was something to read.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class XMLDatabaseTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT leaves the test early. Without it, a refusal left on would
    // carry over into later tests in the same process.
    void TearDown() override { Refuser::refuse = false; }

    std::string uri() const { return "file://" + folder.file("world.zml2"); }

    // The test framework builds a new fixture for each test, so each one has its own folder and
    // the fixed file name cannot clash.
    TempFolder folder;
};

TEST_F(XMLDatabaseTest, ReopensOverAURIWithEveryObjectNameAndReference)
{
    ZUtils::UUID id{};
    {
        // The inner scope drops every reference to the database, so the second open has to read
        // the file instead of getting the live object back.
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZStore::XMLDatabase> xml;
        ASSERT_EQ(database->getDatabaseId(&id), ZUtils::kSuccess);
        auto first = createNode(database.get(), 1, "first");
        // Has no name, so after the reopening it can be reached only through the reference that
        // the third object holds.
        auto second = createNode(database.get(), 2, nullptr);
        auto third = createNode(database.get(), 3, "third");
        // A reference to an object of a later document entry.
        nodeOf(first.get())->next.reset(third.get());
        // Closes the chain first, third, second: one reference points forward in creation order
        // and one points back.
        nodeOf(third.get())->other.reset(second.get());
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        // A successful flush clears the modified mark.
        EXPECT_FALSE(storableOf(first.get())->isModified());
    }
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> gone;
    // Proves that the first database is really closed. If it were still registered, the checks
    // below could pass without the document being read.
    EXPECT_EQ(manager->findDatabase(id, gone.put()), ZStore::kNothingFound);

    ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::UUID reopenedId{};
    database->getDatabaseId(&reopenedId);
    // The id comes back from the document, so it is stable across a close and a reopening.
    EXPECT_EQ(reopenedId, id);
    auto first = storedNamed<ZIO::Persistent>(database.get(), "first");
    ASSERT_TRUE(first);
    // From here the references are followed by value: 1 leads to 3 through next, and 3 leads to 2
    // through other.
    TestNode* node = nodeOf(first.get());
    EXPECT_EQ(node->value, 1u);
    ASSERT_TRUE(node->next);
    TestNode* third = nodeOf(node->next.get());
    EXPECT_EQ(third->value, 3u);
    ASSERT_TRUE(third->other);
    EXPECT_EQ(nodeOf(third->other.get())->value, 2u);
    EXPECT_TRUE(database->isLoaded(storableOf(third->other.get())->getOid()));
    ZUtils::Ptr<ZStore::Database> found;
    // The same lookup that found nothing between the two opens now gives the reopened database.
    ASSERT_EQ(manager->findDatabase(id, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), database.get());
    EXPECT_EQ(database->getObjectsWritten(), 4u);
}

TEST_F(XMLDatabaseTest, OpensOverAMediaObjectAndTheSameFileOnlyOnce)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve(uri().c_str(), media.put()), ZUtils::kSuccess);
    // Opened over the resolved media object, while the second open below uses the URI of the same
    // file.
    ZStore::CDatabase database(media.get(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    createNode(database.get(), 7, "seven");
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);

    // A second open of a file whose database is open gives the open database.
    ZStore::CDatabase again(uri().c_str(), ZStore::ReadWrite);
    EXPECT_EQ(again.get(), database.get());
    ZUtils::Ptr<ZIO::MediaObject> held;
    ASSERT_EQ(database->getMediaObject(held.put()), ZUtils::kSuccess);
    // The database keeps the very media object it was given, not another one for the same file.
    EXPECT_EQ(held.get(), media.get());
    // Changing the media of an open database is refused, even when it is the one already in use.
    EXPECT_EQ(database->setMediaObject(media.get()), ZStore::kDatabaseAlreadyOpen);
}

TEST_F(XMLDatabaseTest, WritesOnlyInReadWriteModeAndOnlyWhatChanged)
{
    const std::string path = folder.file("world.zml2");
    // These modes come first, while the file does not exist yet, so its absence shows that nothing
    // was written. Each database closes at the end of its pass; otherwise the next open would get
    // the one still open, with the earlier mode.
    for (int32_t mode : {ZStore::Transient, ZStore::ReadOnly}) {
        ZStore::CDatabase database(uri().c_str(), mode);
        ASSERT_TRUE(database);
        createNode(database.get(), 1, "one");
        // The flush reports success although it writes nothing, so callers cannot tell from the
        // result that the mode prevented it.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        EXPECT_FALSE(std::ifstream(path).good()) << "mode " << mode;
    }
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        createNode(database.get(), 1, "one");
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // Compares inode numbers because a write goes through a temporary file that takes the place of
    // the old one. Unlike a modification time, this does not depend on clock resolution.
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged database was written";

    // A deletion alone is written.
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    ASSERT_EQ(database->deleteObject(names->lookup("one"), 0), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // The quotes are part of the search, so only the whole name matches and not a longer word
    // containing it.
    EXPECT_EQ(contentOf(path).find("\"one\""), std::string::npos);
}

TEST_F(XMLDatabaseTest, AFailedFlushLeavesThePreviousDocument)
{
    const std::string path = folder.file("world.zml2");
    ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    createNode(database.get(), 1, "kept");
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    const std::string previous = contentOf(path);
    // Guards the comparison below: two unreadable files would both give an empty string and count
    // as equal.
    ASSERT_FALSE(previous.empty());

    ZUtils::Ptr<ZIO::Persistent> refusing;
    ASSERT_EQ(database->createObject(0, "refusing", kRefuserClass, ZIO::Persistent::kIID, refusing.putVoid()),
              ZUtils::kSuccess);
    // Switched on only after the good document is on disk, so the next flush has something to
    // lose.
    Refuser::refuse = true;
    EXPECT_TRUE(ZUtils::failed(database->flush()));
    EXPECT_EQ(contentOf(path), previous);
    // The document written up to the failure is gone with its temporary file.
    size_t files = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(folder.path()))
        ++files;
    // Only world.zml2 may remain. A leftover temporary file would make this 2.
    EXPECT_EQ(files, 1u);
    // The object must stay marked as modified, or the next flush would have no reason to write it.
    EXPECT_TRUE(storableOf(refusing.get())->isModified());

    // The object is written by the next flush that can.
    Refuser::refuse = false;
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    EXPECT_NE(contentOf(path).find("refusing"), std::string::npos);
}

TEST_F(XMLDatabaseTest, AMalformedDocumentFailsTheOpen)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the open reads the file.
    std::ofstream(folder.file("world.zml2")) << "<database><header";
    ZUtils::Ptr<ZStore::Database> database;
    {
        // Scoped to the one call that is expected to fail, so errors elsewhere are still reported.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        EXPECT_TRUE(ZUtils::failed(ZStore::openDatabase(uri().c_str(), ZStore::ReadWrite, nullptr, database.put())));
    }
    // A failed open hands out no half-loaded database.
    EXPECT_FALSE(database);
}

} // namespace
} // namespace StoreTest
