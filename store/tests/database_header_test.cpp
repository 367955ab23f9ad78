// The database header: its stored form and its tables of references to objects of
// other databases.
#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zio/XMLCodec.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/Index.h"
#include "ztest/LogRecorder.h"

namespace StoreTest {
namespace {

using ZStore::DatabaseHeader;

// Gives the id of a database that is not connected, so references made with it have neither a name
// nor a URI to look up.
ZUtils::UUID newId()
{
    ZUtils::UUID id;
    id.create();
    return id;
}

// Finds databases by the URI recorded for them, and objects by name.
class TestResolver final : public ZUtils::Implement<ZStore::DatabaseResolver> {
public:
    ZUtils::Result resolveDatabase(const char*, const char*, const char* referenceURI, ZStore::Database** out) override
    {
        // Counted before the outcome is known, so failed searches count as well.
        ++databasesAsked;
        *out = nullptr;
        if (!known || std::string(referenceURI) != knownURI)
            return ZStore::kNothingFound;
        // The caller receives a reference of its own, because known is only a bare pointer here.
        known->addRef();
        *out = known;
        return ZUtils::kSuccess;
    }
    uint32_t resolveReference(ZStore::Database* database, const char* name) override
    {
        ZUtils::Ptr<ZStore::Index> names;
        database->getNameIndex(names.put());
        // 0 means that no object was found, the same value that a reference gets whose target is
        // lost.
        return names ? names->lookup(name) : 0;
    }

    // Not owned: the test has to keep the database alive for as long as the resolver may be asked.
    ZStore::Database* known = nullptr;
    std::string knownURI;
    uint32_t databasesAsked = 0;
};

TEST(DatabaseHeader, ReferenceNumbersAreCountedSharedAndReused)
{
    auto header = make<DatabaseHeader>();
    EXPECT_EQ(header->nextId(), 1u);
    const ZUtils::UUID other = newId();
    // A null database id gives the number 0, which means no reference, and takes up no record: the
    // next call still gets number 1.
    EXPECT_EQ(header->addReference(ZUtils::UUID::Null, 0), 0u);

    EXPECT_EQ(header->addReference(other, 10), 1u);
    EXPECT_EQ(header->addReference(other, 11), 2u);
    // The pair (other, 10) is already known, so it gets number 1 again and only the use count of
    // its record grows.
    EXPECT_EQ(header->addReference(other, 10), 1u);
    EXPECT_EQ(header->objectRecords()[0].uses, 2u);
    EXPECT_EQ(header->databaseRecords().count(), 1u);
    EXPECT_EQ(header->databaseRecords()[0].uses, 2u); // one use per object record

    ZUtils::UUID database{};
    uint32_t target = 0;
    // Numbers count from 1 while the records count from 0, so number 2 is the record at index 1.
    ASSERT_EQ(header->getReference(2, &database, &target), ZUtils::kSuccess);
    EXPECT_EQ(database, other);
    EXPECT_EQ(target, 11u);

    // A freed record in the middle is reused first; freed records at the end go.
    EXPECT_EQ(header->addReference(other, 12), 3u);
    EXPECT_EQ(header->releaseReference(2), ZUtils::kSuccess);
    EXPECT_EQ(header->addReference(other, 13), 2u);
    EXPECT_EQ(header->releaseReference(3), ZUtils::kSuccess);
    EXPECT_EQ(header->objectRecords().count(), 2u);
    {
        ZUtils::ErrorSuppression quiet(ZStore::kNoSuchObject);
        EXPECT_EQ(header->getReference(3, &database, &target), ZStore::kNoSuchObject);
        // Both numbers lie beyond the table, 3 just past its end and 99 far from it, and are
        // refused alike.
        EXPECT_EQ(header->getReference(99, &database, &target), ZStore::kNoSuchObject);
    }
    // Number 1 was given out twice and has to be released twice; number 2, now object 13, once.
    for (uint32_t number : {1u, 1u, 2u})
        EXPECT_EQ(header->releaseReference(number), ZUtils::kSuccess);
    EXPECT_TRUE(header->objectRecords().empty());
    EXPECT_TRUE(header->databaseRecords().empty());
    EXPECT_EQ(header->releaseReference(1), ZStore::kNoSuchObject);
}

TEST(DatabaseHeader, StoredFormKeepsTheTablesAndTheirPositions)
{
    auto header = make<DatabaseHeader>();
    header->setCurrentURI("memory:here");
    header->setNextId(40);
    header->setObjectsWritten(7);
    header->classRegistries().add(ZUtils::String("zsdk.zcom"));
    const ZUtils::UUID other = newId();
    header->addReference(other, 10);
    header->addReference(other, 11);
    header->addReference(other, 12);
    header->releaseReference(2); // a free record stays in the middle

    auto copy = make<DatabaseHeader>();
    copyThroughCodec("header", header.get(), copy.get());
    EXPECT_EQ(copy->databaseId(), header->databaseId());
    // What was the current URI when the header was written is the last saved one in the header
    // read back.
    EXPECT_STREQ(copy->lastSavedURI().utf8(), "memory:here");
    EXPECT_EQ(copy->nextId(), 40u);
    EXPECT_EQ(copy->objectsWritten(), 7u);
    ASSERT_EQ(copy->classRegistries().count(), 1u);
    ASSERT_EQ(copy->objectRecords().count(), 3u);
    // A free record is kept in the stored form with no uses and -1 as its database, so that the
    // records behind it keep their positions and number 3 still means object 12.
    EXPECT_EQ(copy->objectRecords()[1].uses, 0u);
    EXPECT_EQ(copy->objectRecords()[1].databaseRecord, -1);
    ZUtils::UUID database{};
    uint32_t target = 0;
    ASSERT_EQ(copy->getReference(3, &database, &target), ZUtils::kSuccess);
    EXPECT_EQ(target, 12u);
    // The pairs and the free record are known again.
    EXPECT_EQ(copy->addReference(other, 10), 1u);
    EXPECT_EQ(copy->addReference(other, 14), 2u);
}

// A table whose stored size claims far more elements than it holds is read up to its
// last element, without trying the missing ones one by one.
TEST(DatabaseHeader, TablesShorterThanTheirSizeEndAtTheirLastElement)
{
    auto header = make<DatabaseHeader>();
    header->classRegistries().add(ZUtils::String("zsdk.zcom"));
    const ZUtils::UUID other = newId();
    // One registry, one database and one object: each of the three tables holds exactly one
    // element, which is the size searched for below.
    header->addReference(other, 10);
    ZIO::CDataStream written;
    {
        // The block lets go of the codec and the writing side before the written bytes are used.
        ZIO::CXMLCodec writer;
        ZUtils::Ptr<ZIO::WriteStream> out;
        ASSERT_EQ(out.query(written.get()), ZUtils::kSuccess);
        ZIO::Persistent* source = header.get();
        ASSERT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
        ASSERT_EQ(writer->codeObject("header", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&source), 0),
                  ZUtils::kSuccess);
        ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
        written->close();
    }
    // The data has no terminating zero, so its length is passed along.
    std::string text(reinterpret_cast<const char*>(written->data()), written->available());
    for (const char* table : {"<classRegistries>", "<dbrefs>", "<xrefs>"}) {
        const std::string size = std::string(table) + "<size_t name=\"size\">1</size_t>";
        const size_t at = text.find(size);
        // Without this the table would stay undamaged if the stored form ever looked different,
        // and the test would prove nothing.
        ASSERT_NE(at, std::string::npos) << table << " in " << text;
        // The size now claims 16777215 elements where one follows.
        text.replace(at, size.size(), std::string(table) + "<size_t name=\"size\">16777215</size_t>");
    }

    ZIO::CDataStream damaged;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(out.query(damaged.get()), ZUtils::kSuccess);
    ASSERT_EQ(in.query(damaged.get()), ZUtils::kSuccess);
    uint32_t count = 0;
    ASSERT_EQ(out->write(text.data(), uint32_t(text.size()), &count, true), ZUtils::kSuccess);
    damaged->close();
    // Has to exist before the read in order to collect its messages.
    ZTest::LogRecorder log;
    ZIO::CXMLCodec reader;
    auto copy = make<DatabaseHeader>();
    // Points to copy, so the read fills this header, the one looked at below.
    ZIO::Persistent* target = copy.get();
    ASSERT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    const ZUtils::Result result =
        reader->codeObject("header", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&target), 0);
    // The number of messages serves as the measure: one complaint for each missing element would
    // make millions of them.
    EXPECT_LT(log.messages.size(), 10u) << "the missing elements are not tried one by one";
    // Whether such a header is accepted or refused is left open; if it is accepted, the tables may
    // hold only the element that was really there.
    if (ZUtils::succeeded(result)) {
        EXPECT_EQ(copy->classRegistries().count(), 1u);
        EXPECT_EQ(copy->objectRecords().count(), 1u);
    }
}

TEST(DatabaseHeader, RegistriesThatCannotBeLoadedOnlyLogAnError)
{
    auto header = make<DatabaseHeader>();
    header->classRegistries().add(ZUtils::String("no-such-registry.zcom"));
    header->classRegistries().add(ZUtils::String("../elsewhere/evil.zcom"));
    auto copy = make<DatabaseHeader>();
    // The registries are looked for while the header is read, so the suppression has to cover the
    // whole round trip.
    ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
    copyThroughCodec("header", header.get(), copy.get());
    // Both names stay in the table although neither registry was loaded, so writing the header
    // again would not lose them.
    EXPECT_EQ(copy->classRegistries().count(), 2u);
}

TEST(DatabaseHeader, ReferencesFollowADatabaseThatChangedItsId)
{
    auto here = TestDatabase::create();
    auto there = TestDatabase::create();
    // Needed before the references are added, since the record of the other database takes its URI
    // from here.
    there->setMediaObject(make<TestMedia>("memory:there").get());
    const uint32_t named = storableOf(there->createNode(1, "named").get())->getOid();
    const uint32_t unnamed = storableOf(there->createNode(2).get())->getOid();
    ZUtils::UUID oldId{};
    // Taken before the id is changed; the references below are made under the old one.
    there->getDatabaseId(&oldId);

    DatabaseHeader* header = here->header();
    const uint32_t toNamed = header->addReference(oldId, named);
    const uint32_t toUnnamed = header->addReference(oldId, unnamed);
    // A reference to the header's own database, which has to come through the resolving untouched.
    const uint32_t toSelf = header->addReference(header->databaseId(), 3);
    EXPECT_STREQ(header->objectRecords()[toNamed - 1].name.utf8(), "named");
    EXPECT_STREQ(header->databaseRecords()[0].uri.utf8(), "memory:there");

    // The other database is found again through its URI, under a new id, and its
    // named object is found again by name (the object id changes with it).
    const ZUtils::UUID newIdOfThere = newId();
    there->header()->setDatabaseId(newIdOfThere);
    // Frees the name for a new object with another id, so that finding "named" again must change
    // the stored target from named to moved.
    ASSERT_EQ(there->names()->remove("named"), ZUtils::kSuccess);
    const uint32_t moved = storableOf(there->createNode(3, "named").get())->getOid();
    auto resolver = make<TestResolver>();
    resolver->known = there.get();
    resolver->knownURI = "memory:there";
    header->setResolver(resolver.get());

    ASSERT_EQ(header->resolveReferences(), ZUtils::kSuccess);
    // Asked once although two object records lead to that database: the search is made for each
    // database, not for each object.
    EXPECT_EQ(resolver->databasesAsked, 1u); // never for its own id
    ZUtils::UUID database{};
    uint32_t target = 0;
    ASSERT_EQ(header->getReference(toNamed, &database, &target), ZUtils::kSuccess);
    EXPECT_EQ(database, newIdOfThere);
    EXPECT_EQ(target, moved);
    ASSERT_EQ(header->getReference(toUnnamed, &database, &target), ZUtils::kSuccess);
    // Without a name there is nothing to find the object by under the new id, so its target
    // becomes 0 while the record and its number remain.
    EXPECT_EQ(target, 0u);
    ASSERT_EQ(header->getReference(toSelf, &database, &target), ZUtils::kSuccess);
    EXPECT_EQ(database, header->databaseId());
    EXPECT_EQ(target, 3u);
    // The rebuilt map knows the new pair.
    EXPECT_EQ(header->addReference(newIdOfThere, moved), toNamed);
}

} // namespace
} // namespace StoreTest
