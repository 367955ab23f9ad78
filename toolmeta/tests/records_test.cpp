// The stored records on their own: the database record's used-database counts and name
// hints, the stored forms of both records (versions and flag translation), and the
// counting codec that turns the references an object codes into used entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountCodec.h"
#include "DBMetaImpl.h"
#include "ObjectMetaImpl.h"
#include "zio/StoredVersion.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Text.h"
#include "ztest/LogRecorder.h"

namespace {

using ZToolMeta::DBMetaImpl;
using ZToolMeta::ObjectMetaImpl;

// The two ids differ in their last digit only, so they are told apart only if the whole id is
// compared.
constexpr ZUtils::UUID kOther = ZUtils::UUID::literal("{0A1B2C3D-0000-4000-8000-000000000001}");
constexpr ZUtils::UUID kThird = ZUtils::UUID::literal("{0A1B2C3D-0000-4000-8000-000000000002}");

TEST(DBMetaRecord, UsedDatabaseCountsStopAtZero)
{
    // Made without an owner: the record keeps its counts with no attachment or database behind it.
    auto record = ZUtils::make<DBMetaImpl>(nullptr);
    ZUtils::UUID id{};
    uint32_t refs = 0;
    EXPECT_EQ(record->addUsedDatabase(kOther, 2), ZUtils::kSuccess);
    EXPECT_EQ(record->addUsedDatabase(kThird, 1), ZUtils::kSuccess);
    // A repeated id adds to the entry it already has, 2 + 3 = 5, and makes no second one.
    EXPECT_EQ(record->addUsedDatabase(kOther, 3), ZUtils::kSuccess);
    ASSERT_EQ(record->getUsedDatabase(0, &id, &refs), ZUtils::kSuccess);
    EXPECT_EQ(id, kOther);
    EXPECT_EQ(refs, 5u);

    // Taking 10 from 5 does not wrap around: the entry is dropped. kThird, the one left, then
    // stands at index 0.
    EXPECT_EQ(record->removeUsedDatabase(kOther, 10), ZUtils::kSuccess);
    EXPECT_FALSE(record->usesDatabase(kOther));
    ASSERT_EQ(record->getUsedDatabaseCount(), 1u);
    ASSERT_EQ(record->getUsedDatabase(0, &id, &refs), ZUtils::kSuccess);
    EXPECT_EQ(id, kThird);

    ZTest::LogRecorder log;
    // Removing a database that is no longer listed logs a message but still counts as success.
    EXPECT_EQ(record->removeUsedDatabase(kOther, 1), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Attempt to remove un-used database."), 1u);
    EXPECT_EQ(record->getUsedDatabase(1, &id, &refs), ZUtils::kInvalidData);
}

// Writes the record at `version` and reads it back into a new one.
ZUtils::Result rewriteRecord(ZIO::Persistent* from, ZIO::Persistent* to, uint32_t version, std::string* bytes = nullptr)
{
    // One function serves both directions, because persist() writes or reads depending on the
    // codec. The inner lambda copies the pointer and the version, since it runs after the call
    // that made it has returned.
    auto inGroup = [version](ZIO::Persistent* record) {
        return [record, version](ZIO::Codec* codec) {
            ZUtils::Result result = codec->beginGroup("record");
            if (ZUtils::succeeded(result))
                result = record->persist(codec, version);
            // The group is closed only if the record went through; otherwise the first failure is
            // passed on.
            return ZUtils::succeeded(result) ? codec->endGroup("record") : result;
        };
    };
    return ZIOTest::rewrite(ZIO::CXMLCodec::kCLSID, inGroup(from), inGroup(to), bytes);
}

TEST(DBMetaRecord, StoredFormKeepsCountsUsedDatabasesAndNames)
{
    auto record = ZUtils::make<DBMetaImpl>(nullptr);
    record->setWrittenCount(17);
    record->setObjectCount(4);
    record->addUsedDatabase(kOther, 2);
    record->setDatabaseNameHint(kOther, "/data/other.z2");
    // An empty hint is not the same as no hint: it has to survive the rewriting and be found again
    // as an empty text.
    record->setDatabaseNameHint(kThird, "");

    struct Case {
        uint32_t version;
        bool registriesGroup;
    };
    // Version 1 differs from version 2 in lacking the "usedRegistries" group. The counts, the used
    // database and the names have to come back from both.
    for (Case c : {Case{2, true}, Case{1, false}}) {
        auto copy = ZUtils::make<DBMetaImpl>(nullptr);
        std::string bytes;
        ASSERT_EQ(rewriteRecord(record.get(), copy.get(), c.version, &bytes), ZUtils::kSuccess) << c.version;
        EXPECT_EQ(bytes.find("usedRegistries") != std::string::npos, c.registriesGroup) << bytes;
        EXPECT_EQ(copy->getWrittenCount(), 17u);
        EXPECT_EQ(copy->getObjectCount(), 4u);
        EXPECT_TRUE(copy->usesDatabase(kOther));
        ZUtils::Ptr<ZStore::Text> name;
        ASSERT_EQ(copy->getDatabaseNameHint(kOther, name.put()), ZUtils::kSuccess);
        EXPECT_STREQ(name->getText(), "/data/other.z2");
        ASSERT_EQ(copy->getDatabaseNameHint(kThird, name.put()), ZUtils::kSuccess);
        EXPECT_STREQ(name->getText(), "");
    }
    auto later = ZUtils::make<DBMetaImpl>(nullptr);
    // Version 3 is one more than this record knows, so the rewriting fails.
    EXPECT_EQ(rewriteRecord(record.get(), later.get(), 3), ZUtils::kFailure);
}

TEST(ObjectMetaRecord, OldStoredFlagsAreTranslated)
{
    struct Case {
        uint32_t version;
        uint32_t stored;
        uint32_t read;
    };
    // Version 3 keeps the flags as they are. Under version 2 the value 0x07 comes back as 0x86,
    // that is 0x80 + 0x04 + 0x02, and the higher bits in 0xF8 are dropped, which leaves 0.
    for (Case c : {Case{3, 0x07, 0x07}, Case{2, 0x07, 0x86}, Case{2, 0xF8, 0x00}}) {
        auto record = ZUtils::make<ObjectMetaImpl>(nullptr);
        record->setFlags(c.stored);
        auto copy = ZUtils::make<ObjectMetaImpl>(nullptr);
        ASSERT_EQ(rewriteRecord(record.get(), copy.get(), c.version), ZUtils::kSuccess) << c.version;
        EXPECT_EQ(copy->getFlags(), c.read) << c.version << " " << c.stored;
    }
}

TEST(ObjectMetaRecord, UnknownVersionIsRefused)
{
    auto record = ZUtils::make<ObjectMetaImpl>(nullptr);
    ZTest::LogRecorder log;
    // Version 4 lies just past the newest one accepted above. The refusal shows twice: no text
    // comes out, and a message is logged.
    EXPECT_EQ(
        ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) { return record->persist(codec, 4); }), "");
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// An object that codes the references it is given, some inside an embedded part.
class Referrer final : public ZUtils::Implement<ZIO::Persistent> {
public:
    // `databaseId` counts for Weak references alone; the other two kinds pass on just the object
    // id and the flags.
    struct Reference {
        enum Kind { Oid, Weak, Embedded } kind;
        ZUtils::UUID databaseId;
        uint32_t oid;
        uint32_t flags;
    };
    explicit Referrer(std::vector<Reference> references) : mReferences(std::move(references)) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, ZUtils::UUID{}, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        // The elements are taken by plain reference because the codec is given pointers to the
        // ids, as it would need for reading.
        for (Reference& reference : mReferences) {
            if (reference.kind == Reference::Oid) {
                codec->codeOid("oid", &reference.oid, reference.flags);
            } else if (reference.kind == Reference::Weak) {
                codec->codeWeakReference("weak", &reference.oid, &reference.databaseId, reference.flags);
            } else {
                // The part is another Referrer holding one plain reference, so the codec meets
                // that reference one level down, inside an embedded object.
                auto part = ZUtils::make<Referrer>(
                    std::vector<Reference>{{Reference::Oid, {}, reference.oid, reference.flags}});
                // codeObject() takes the address of a raw pointer; `part` keeps the ownership and
                // holds the object until the call is over.
                ZIO::Persistent* embedded = part.get();
                codec->codeObject("part", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&embedded), 0);
            }
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::vector<Reference> mReferences;
};

TEST(CountCodec, ReferencesBecomeUsedEntries)
{
    using R = Referrer::Reference;
    // The codec is told that the object belongs to this database, so plain object ids are entered
    // under it.
    constexpr ZUtils::UUID kOwn = ZUtils::UUID::literal("{0A1B2C3D-0000-4000-8000-0000000000AA}");
    struct Used {
        ZUtils::UUID databaseId;
        uint32_t oid;
        uint32_t flags;
    };
    struct Case {
        const char* name;
        std::vector<R> references;
        std::vector<Used> used;
        uint32_t ownFlags;
    };
    // Flag 0x08 (indirect) keeps a plain id out, yet the weak reference with 0x09 is entered. An
    // embedded 0x04 becomes 0x84 and also sets 0x80 on the record itself. A weak reference with a
    // null database id or object id 0 is dropped. Equal references merge, so three give two
    // entries.
    const Case cases[] = {
        {"indirect ids are not counted", {{R::Oid, {}, 5, 0x01}, {R::Oid, {}, 6, 0x08}}, {{kOwn, 5, 0x01}}, 0},
        {"embedded references", {{R::Embedded, {}, 7, 0x04}}, {{kOwn, 7, 0x84}}, 0x80},
        {"weak references need both ids",
         {{R::Weak, {}, 5, 0x01}, {R::Weak, kOther, 0, 0x01}, {R::Weak, kOther, 9, 0x09}},
         {{kOther, 9, 0x09}},
         0},
        {"one entry per flags",
         {{R::Oid, {}, 5, 0x01}, {R::Oid, {}, 5, 0x01}, {R::Oid, {}, 5, 0x02}},
         {{kOwn, 5, 0x01}, {kOwn, 5, 0x02}},
         0},
    };
    for (const Case& c : cases) {
        auto record = ZUtils::make<ObjectMetaImpl>(nullptr);
        auto codec = ZUtils::make<ZToolMeta::CountCodec>(kOwn, record.get());
        auto object = ZUtils::make<Referrer>(c.references);
        // Nothing is stored: persisting into this codec fills the record as the references go by.
        object->persist(codec.get(), 1);
        // Has to stop the test on a mismatch, because the loop below indexes the entries by the
        // expected count.
        ASSERT_EQ(record->getUsedCount(), c.used.size()) << c.name;
        for (uint32_t i = 0; i < c.used.size(); ++i) {
            ZUtils::UUID databaseId{};
            uint32_t oid = 0;
            uint32_t flags = 0;
            ASSERT_EQ(record->getUsed(i, &databaseId, &oid, &flags), ZUtils::kSuccess);
            EXPECT_EQ(databaseId, c.used[i].databaseId) << c.name;
            EXPECT_EQ(oid, c.used[i].oid) << c.name;
            EXPECT_EQ(flags, c.used[i].flags) << c.name;
        }
        EXPECT_EQ(record->getFlags(), c.ownFlags) << c.name;
    }
}

TEST(CountCodec, RefusesAggregatedObjects)
{
    auto record = ZUtils::make<ObjectMetaImpl>(nullptr);
    auto codec = ZUtils::make<ZToolMeta::CountCodec>(kOther, record.get());
    ZIO::Persistent* none = nullptr;
    // The second argument is an outer object. Any record would do here, since the codec refuses
    // aggregation as such.
    EXPECT_EQ(codec->codeObject("x", static_cast<ZToolMeta::ObjectMeta*>(record.get()), ZIO::Persistent::kIID,
                                reinterpret_cast<void**>(&none), 0),
              ZUtils::kNoAggregation);
    // With no outer object the same call succeeds even though the object pointer is null.
    EXPECT_EQ(codec->codeObject("x", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&none), 0),
              ZUtils::kSuccess);
    // The codec acts as a writing one, so objects hand their references to it; starting a read is
    // not implemented.
    EXPECT_FALSE(codec->isReading());
    EXPECT_EQ(codec->beginRead(nullptr), ZUtils::kNotImplemented);
}

} // namespace
