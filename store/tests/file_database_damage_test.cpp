// A file database over damaged or half-made files: a header or name index that does
// not decode, or a root table that lost the header, fails the open and is never
// written over, a failed open can be tried
// again, and a file whose first creation was cut short opens writable as a new
// database.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "FileDatabase.h"
#include "StoreTestSupport.h"
#include "VolumeTestMedia.h"
#include "zstore/Index.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

using VolumeTest::FileMedium;

ZUtils::Ptr<ZStore::ZFileDatabase> fileDatabase(const std::string& path, int32_t mode)
{
    ZUtils::Ptr<ZStore::ZFileDatabase> database = ZUtils::make<ZStore::ZFileDatabase>();
    database->setMediaObject(FileMedium::make(path).get());
    database->setMode(mode);
    return database;
}

// Opens the database and flushes a new test node named `name` into it.
void openWithNamedNode(ZStore::ZFileDatabase* database, const char* name)
{
    ASSERT_EQ(database->open(), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> object;
    ASSERT_EQ(database->createObject(0, name, kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
}

// Where a damage goes: the payload of the named element or of a stored object.
struct Place {
    uint64_t pos = 0;
    uint32_t size = 0;
};

class DamagedFileDatabase : public ::testing::Test {
protected:
    // A database holding one named object; the places of its header and of its name
    // index's stored object.
    void SetUp() override
    {
        auto database = fileDatabase(path, ZStore::ReadWrite);
        ASSERT_NO_FATAL_FAILURE(openWithNamedNode(database.get(), "kept"));
        database->volume()->findNamed("header", &header.pos, &header.size);
        ASSERT_EQ(database->index()->find(ZStore::kNameIndexOid, &names.pos, &names.size), ZUtils::kSuccess);
        // The root page of the name index's tree (its first reference; the second
        // is the reverse index), which binds the name.
        ZUtils::Ptr<ZStore::Index> index;
        ASSERT_EQ(database->getNameIndex(index.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::EnumOID> references;
        ASSERT_EQ(storableOf(index.get())->enumReferences(1, references.put()), ZUtils::kSuccess);
        uint32_t root = 0, fetched = 0;
        ASSERT_EQ(references->next(1, &root, &fetched), ZUtils::kSuccess);
        ZIO::PersistentInfo info{};
        ASSERT_EQ(database->getPersistentInfo(root, &info), ZUtils::kSuccess);
        ASSERT_EQ(info.clsid, ZStore::kIndexNodeClass);
        ASSERT_EQ(database->index()->find(root, &namePage.pos, &namePage.size), ZUtils::kSuccess);
        ASSERT_NE(header.pos, 0u);
        rootTablePos = database->volume()->rootTablePos();
        ASSERT_NE(rootTablePos, 0u);
    }

    void damage(const Place& place)
    {
        std::vector<uint8_t> junk(place.size, 0xEE);
        VolumeTest::patchFile(path, place.pos, junk.data(), junk.size());
    }

    // Both modes refuse to open the file (with `expected`, or with any failure when
    // none is given), and neither writes to it.
    void expectRefusedAndKept(std::optional<ZUtils::Result> expected = std::nullopt)
    {
        std::vector<uint8_t> damaged = VolumeTest::readFile(path);
        for (int32_t mode : {ZStore::ReadOnly, ZStore::ReadWrite}) {
            SCOPED_TRACE(mode);
            auto database = fileDatabase(path, mode);
            const ZUtils::Result opened = database->open();
            if (expected) {
                EXPECT_EQ(opened, *expected);
            } else {
                EXPECT_TRUE(ZUtils::failed(opened)) << opened;
            }
            database = nullptr;
            EXPECT_EQ(VolumeTest::readFile(path), damaged) << "nothing written over the damaged file";
        }
    }

    std::string path = VolumeTest::freshPath("damaged");
    uint64_t rootTablePos = 0;
    Place header;
    Place names;
    Place namePage;
};

TEST_F(DamagedFileDatabase, AHeaderThatDoesNotDecodeFailsTheOpenAndIsKept)
{
    std::vector<uint8_t> intact = VolumeTest::readFile(path);
    damage(header);
    expectRefusedAndKept(ZStore::kMalformedData);

    // A failed open lets go of the volume: once the file is whole again, the same
    // database opens.
    auto database = fileDatabase(path, ZStore::ReadWrite);
    ASSERT_EQ(database->open(), ZStore::kMalformedData);
    VolumeTest::patchFile(path, 0, intact.data(), intact.size());
    ASSERT_EQ(database->open(), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Index> index;
    ASSERT_EQ(database->getNameIndex(index.put()), ZUtils::kSuccess);
    EXPECT_NE(index->lookup("kept"), 0u);
}

TEST_F(DamagedFileDatabase, ARootTableThatLostTheHeaderIsNoNewDatabase)
{
    // The root table still holds its other entries, but the header's name is gone.
    std::vector<uint8_t> bytes = VolumeTest::readFile(path);
    const std::string name = "header";
    auto at = std::search(bytes.begin() + std::ptrdiff_t(rootTablePos), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    const uint8_t renamed[] = {'h', 'x'};
    VolumeTest::patchFile(path, uint64_t(at - bytes.begin()), renamed, sizeof renamed);
    expectRefusedAndKept(ZStore::kMalformedData);
}

TEST_F(DamagedFileDatabase, ARootTableThatCannotBeReadIsNoNewDatabase)
{
    // The element header in front of the root table no longer says what it holds.
    std::vector<uint8_t> junk(8, 0xEE);
    VolumeTest::patchFile(path, rootTablePos - junk.size(), junk.data(), junk.size());
    expectRefusedAndKept(ZStore::kMalformedData);
}

TEST_F(DamagedFileDatabase, ANameIndexThatDoesNotDecodeFailsTheOpen)
{
    for (const Place& place : {names, namePage}) {
        SCOPED_TRACE(place.pos);
        std::vector<uint8_t> intact = VolumeTest::readFile(path);
        damage(place);
        expectRefusedAndKept();
        VolumeTest::patchFile(path, 0, intact.data(), intact.size());
    }
}

// The first creation of a file in a child killed at its n-th write (0: never); the
// child's exit code, which an undisturbed child sets to its number of writes.
int createInChild(const std::string& path, uint64_t killAt)
{
    pid_t child = fork();
    if (child == 0) {
        FileMedium::killAtWrite(killAt);
        auto database = fileDatabase(path, ZStore::ReadWrite);
        ZUtils::Result result = database->open();
        _exit(ZUtils::failed(result) ? 255 : int(std::min<uint64_t>(FileMedium::writesDone(), 250)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileDatabaseCreation, AFirstCreationCutShortOpensWritableAsANewDatabase)
{
    const int writes = createInChild(VolumeTest::freshPath("first_count"), 0);
    ASSERT_GT(writes, 3);
    ASSERT_LT(writes, 250);
    for (uint64_t killAt = 1; killAt <= uint64_t(writes); ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        std::string path = VolumeTest::freshPath("first");
        createInChild(path, killAt);
        ASSERT_NO_FATAL_FAILURE(openWithNamedNode(fileDatabase(path, ZStore::ReadWrite).get(), "made"));
        auto database = fileDatabase(path, ZStore::ReadOnly);
        ASSERT_EQ(database->open(), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        EXPECT_NE(names->lookup("made"), 0u);
        ::unlink(path.c_str());
    }
}

TEST(FileDatabaseCreation, AFileWhoseHeaderWasNeverWrittenIsNoDatabaseForAReader)
{
    std::string path = VolumeTest::freshPath("never_committed");
    std::vector<uint8_t> page(4096, 0);
    page[1024] = 0x42; // something past the header, which is still all zero
    {
        auto medium = FileMedium::make(path);
        ASSERT_EQ(medium->create(false), ZUtils::kSuccess);
    }
    VolumeTest::patchFile(path, 0, page.data(), page.size());
    auto reader = fileDatabase(path, ZStore::ReadOnly);
    EXPECT_EQ(reader->open(), ZStore::kNothingFound);
    EXPECT_EQ(VolumeTest::readFile(path), page);
}

} // namespace
} // namespace StoreTest
