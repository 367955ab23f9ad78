// Entry keys and entry value keys on the recording host: a key names an entry of a
// database (or one only the entry manager knows) and finds it again after the entry
// was replaced, refuses what no longer fits, and is stored and read back, a newer
// stored version refused with its message.
#include <string>

#include <gtest/gtest.h>

#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/EntryKey.h"
#include "zsframework/HeldValues.h"
#include "ztest/LogRecorder.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

// The ids only have to differ from one another and from the null id, which stands for "no class"
// or "no database" in the checks below.
constexpr ZUtils::UUID kLampClass = ZUtils::UUID::literal("{1E0B7A52-3C44-4D59-8E11-5A6C2B9D0F31}");
constexpr ZUtils::UUID kOtherClass = ZUtils::UUID::literal("{1E0B7A52-3C44-4D59-8E11-5A6C2B9D0F32}");
constexpr ZUtils::UUID kDatabaseId = ZUtils::UUID::literal("{7F3D2A10-6B5C-4E8F-9A01-2B3C4D5E6F70}");

class DescribedClass final : public ZStudio::ClassDescBase {};

Ptr<ZStudio::ClassDesc> classDesc(const ZUtils::UUID& classId)
{
    Ptr<DescribedClass> description = ZUtils::make<DescribedClass>();
    description->setClassId(classId);
    return Ptr<ZStudio::ClassDesc>(description.get());
}

// A key is resolved against two lists in the host's shared state, the open databases and the known
// entries. The tests make a key, then edit those lists to act out a delete, a replacement or a
// closed database, and resolve the key again.
class EntryKeys : public testing::Test {
protected:
    EntryKeys()
    {
        // The reset comes before the database is added, or it would undo the addition.
        StudioHost::reset();
        mDatabase->databaseId = kDatabaseId;
        StudioHost::state().databases.emplace_back(mDatabase.get());
    }
    ~EntryKeys() override { StudioHost::reset(); }

    // An entry the entry manager finds, of the database (or of none).
    Ptr<StudioHost::Entry> listed(const char* name, uint32_t oid, const ZUtils::UUID& classId,
                                  ZStudio::EntryDatabase* database)
    {
        Ptr<StudioHost::Entry> entry = ZUtils::make<StudioHost::Entry>();
        entry->name = name;
        // This number is what a key reports as its object id.
        entry->id.number = oid;
        entry->classDesc = classDesc(classId);
        // A null database makes an entry that only the entry manager knows.
        entry->database = Ptr<ZStudio::EntryDatabase>(database);
        // Another entry serves as the object, since the tests compare only its identity.
        entry->object = Ptr<ZUtils::Unknown>(static_cast<ZStudio::Entry*>(ZUtils::make<StudioHost::Entry>().get()));
        // The list holds its own reference, so an entry is gone only when the list is cleared and
        // the test's pointer is dropped as well.
        StudioHost::state().entries.emplace_back(entry.get());
        return entry;
    }

    Ptr<StudioHost::Database> mDatabase = ZUtils::make<StudioHost::Database>("world.z2", true, 0);
};

TEST_F(EntryKeys, AStoredEntryIsFoundAgainAfterItWasReplaced)
{
    Ptr<StudioHost::Entry> lamp = listed("Lamp", 7, kLampClass, mDatabase.get());
    // The key takes the class id, database id, object id and name from the entry.
    ZStudio::EntryKey key(lamp.get());
    EXPECT_EQ(key.classId(), kLampClass);
    EXPECT_EQ(key.databaseId(), kDatabaseId);
    EXPECT_EQ(key.objectId(), 7u);
    EXPECT_STREQ(key.nameText(), "Lamp");

    // The entry goes (a delete) and the object comes back under its id with a new name.
    StudioHost::state().entries.clear();
    // With the last reference dropped, the key cannot succeed by handing back the old entry.
    lamp.reset();
    Ptr<StudioHost::Entry> again = listed("Lamp renamed", 7, kLampClass, mDatabase.get());
    Ptr<ZStudio::Entry> found;
    ASSERT_EQ(key.getEntry(0, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZStudio::Entry*>(again.get()));
    // Resolving the key also refreshes its name, here from "Lamp" to the new entry's name. The
    // name took no part in the match, which went by the ids.
    EXPECT_STREQ(key.nameText(), "Lamp renamed");

    Ptr<ZUtils::Unknown> object;
    ASSERT_EQ(key.getObject(ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> expected;
    // Both objects are asked for the same interface, so the two pointers can be compared.
    again->object->queryInterface(ZUtils::Unknown::kIID, expected.putVoid());
    EXPECT_EQ(object.get(), expected.get());
}

TEST_F(EntryKeys, AMissingStoredEntryIsMadeOnlyWhenTheFlagsAskForIt)
{
    ZStudio::EntryKey key(listed("Lamp", 9, kLampClass, mDatabase.get()).get());
    StudioHost::state().entries.clear();
    Ptr<ZStudio::Entry> found;
    // Flags of 0 only look up, and the failure leaves the result null.
    EXPECT_EQ(key.getEntry(0, found.put()), ZUtils::kFailure);
    EXPECT_FALSE(found);
    ASSERT_EQ(key.getEntry(ZStudio::kCreateMissingEntry, found.put()), ZUtils::kSuccess);
    // The old entry is gone, so the name of the new one comes from the key.
    EXPECT_STREQ(found->getName(), "Lamp");
    // The list was emptied above, so the one entry in it is the one just made.
    ASSERT_EQ(StudioHost::state().entries.size(), 1u);
}

TEST_F(EntryKeys, KeysThatNoLongerFitResolveToNothing)
{
    Ptr<StudioHost::Entry> unstored = listed("Scratch", 3, kLampClass, nullptr);
    ZStudio::EntryKey key(unstored.get());
    // The null database id does not stop the lookup below: the entry is found through the entry
    // manager.
    EXPECT_EQ(key.databaseId(), ZUtils::UUID{});
    Ptr<ZStudio::Entry> found;
    ASSERT_EQ(key.getEntry(0, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZStudio::Entry*>(unstored.get()));

    // The entry of that id is now of another class.
    unstored->classDesc = classDesc(kOtherClass);
    // An entry with id 3 is still listed, but its class no longer equals the one in the key, so
    // the match is refused.
    EXPECT_EQ(key.getEntry(0, found.put()), ZUtils::kFailure);
    Ptr<ZUtils::Unknown> object;
    EXPECT_EQ(key.getObject(ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kFailure);

    // Object id 0 names nothing, whatever the other fields are.
    ZStudio::EntryKey empty(listed("Zero", 0, kLampClass, mDatabase.get()).get());
    // The entry is listed and its database is open, so the refusal comes from the id alone, and
    // even the create flag does not get past it.
    EXPECT_EQ(empty.getEntry(ZStudio::kCreateMissingEntry, found.put()), ZUtils::kFailure);
    EXPECT_EQ(empty.getObject(ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kFailure);

    // A database the host does not have open.
    StudioHost::state().databases.clear();
    ZStudio::EntryKey stored(listed("Lamp", 4, kLampClass, mDatabase.get()).get());
    // The entry itself is listed and still points at its database, yet it is not found. The
    // "Scratch" entry above needed no open database because it belonged to none.
    EXPECT_EQ(stored.getEntry(0, found.put()), ZUtils::kFailure);
    EXPECT_EQ(stored.getObject(ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kFailure);
}

TEST_F(EntryKeys, NamesCountInEquality)
{
    Ptr<StudioHost::Entry> lamp = listed("Lamp", 7, kLampClass, mDatabase.get());
    ZStudio::EntryKey first(lamp.get());
    // Both keys come from one entry, so their ids agree and only the names set below can make them
    // differ.
    ZStudio::EntryKey second(lamp.get());
    EXPECT_TRUE(first.isEqual(second));
    second.setName("Other");
    EXPECT_FALSE(first.isEqual(second));
    first.setName("");
    second.setName("");
    EXPECT_TRUE(first.isEqual(second));
    // An empty name is kept as empty, and this text is shown in its place.
    EXPECT_STREQ(first.nameText(), "<unnamed>");

    // A null entry clears the ids and keeps the name.
    second.setName("Kept");
    second.set(nullptr);
    EXPECT_EQ(second.objectId(), 0u);
    EXPECT_EQ(second.classId(), ZUtils::UUID{});
    EXPECT_EQ(second.databaseId(), ZUtils::UUID{});
    EXPECT_STREQ(second.nameText(), "Kept");
}

TEST_F(EntryKeys, AKeyIsStoredAndReadBack)
{
    ZStudio::EntryKey written(listed("Lamp", 7, kLampClass, mDatabase.get()).get());
    // The second key covers the sparse case: no database and an empty name.
    ZStudio::EntryKey unnamed(listed("", 8, kLampClass, nullptr).get());
    ZIOTest::Archive archive;
    archive.write([&](ZIO::Codec* codec) {
        EXPECT_EQ(written.persist("node", codec), ZUtils::kSuccess);
        EXPECT_EQ(unnamed.persist("other", codec), ZUtils::kSuccess);
    });
    ZStudio::EntryKey read;
    ZStudio::EntryKey readUnnamed;
    // A leftover name shows whether reading an empty one really replaces it; if reading skipped
    // empty names, "stale" would survive.
    readUnnamed.setName("stale");
    archive.read([&](ZIO::Codec* codec) {
        // The keys are read in the order and under the group names they were written with.
        EXPECT_EQ(read.persist("node", codec), ZUtils::kSuccess);
        EXPECT_EQ(readUnnamed.persist("other", codec), ZUtils::kSuccess);
    });
    EXPECT_TRUE(read.isEqual(written));
    EXPECT_TRUE(readUnnamed.isEqual(unnamed));
    EXPECT_STREQ(readUnnamed.nameText(), "<unnamed>");
}

TEST_F(EntryKeys, ANewerStoredVersionIsRefused)
{
    struct Case {
        bool valueKey;
        const char* message;
    };
    // The two texts are not alike in spacing: the second has two spaces after "or", and that is
    // part of what is expected.
    for (const Case& one : {Case{false, "Cannot decode EntryKey data, version 2, expected 1 or earlier"},
                            Case{true, "Cannot decode EntryValueKey data, version 2, expected 1 or  earlier"}}) {
        ZIOTest::Archive archive;
        archive.write([](ZIO::Codec* codec) {
            uint32_t version = 2;
            // The stored group holds nothing but the version, so the key has to refuse on that
            // alone. Its name must be the one given to persist() below.
            codec->beginGroup("key");
            codec->codeUInt32("version", &version);
            codec->endGroup("key");
        });
        // A new recorder for each case keeps the first case's message out of the second count.
        ZTest::LogRecorder log;
        ZStudio::EntryValueKey valueKey;
        ZStudio::EntryKey key;
        archive.read([&](ZIO::Codec* codec) {
            EXPECT_EQ(one.valueKey ? valueKey.persist("key", codec) : key.persist("key", codec), ZUtils::kFailure);
        });
        EXPECT_EQ(log.count(one.message), 1u) << one.message;
    }
}

TEST_F(EntryKeys, AValueKeyFindsTheNamedValueOfItsEntry)
{
    Ptr<StudioHost::Entry> lamp = listed("Lamp", 7, kLampClass, mDatabase.get());
    Ptr<StudioHost::RangeDesc> desc = ZUtils::make<StudioHost::RangeDesc>(0.0f, 10.0f);
    // The description's name is what identifies the value: the key takes it from here, and the
    // entry lists the value under the same text.
    desc->setName("zstudio:scene:LampRange");
    // The value keeps the address of this variable, so it is static and cannot go away before the
    // value does.
    static float range = 4.0f;
    Ptr<ZStudio::Value> value(
        static_cast<ZStudio::Value*>(ZUtils::make<ZStudio::AdaptFnValue2Impl<float, float>>(
                                         nullptr, [](float* held) { return *held; }, nullptr, &range,
                                         static_cast<ZStudio::ValueRangeDesc*>(desc.get()))
                                         .get()));
    lamp->values["zstudio:scene:LampRange"] = value;

    ZStudio::EntryValueKey key(lamp.get(), value.get());
    // The key was given the value itself but keeps its name, which is what can be stored.
    EXPECT_STREQ(key.valueName(), "zstudio:scene:LampRange");
    ZIOTest::Archive archive;
    archive.write([&](ZIO::Codec* codec) { EXPECT_EQ(key.persist("value", codec), ZUtils::kSuccess); });
    ZStudio::EntryValueKey read;
    archive.read([&](ZIO::Codec* codec) { EXPECT_EQ(read.persist("value", codec), ZUtils::kSuccess); });
    EXPECT_STREQ(read.valueName(), "zstudio:scene:LampRange");
    EXPECT_TRUE(read.isEqual(key));
    Ptr<ZStudio::Value> found;
    // The key read back was never given the entry or the value. It finds the entry by its ids
    // first, then the value by name in that entry.
    ASSERT_EQ(read.findValue(found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), value.get());

    // No entry, no value.
    StudioHost::state().entries.clear();
    lamp.reset();
    // The value is still held by this test, so the failure comes from the missing entry.
    EXPECT_EQ(read.findValue(found.put()), ZUtils::kFailure);
}

} // namespace
