// Entry keys and entry queries on the real host: an undo step that names its sample by
// an entry key is kept in the project archive, and after the database is saved and
// opened again (every entry new) it finds the sample again and undoes and redoes; the
// host's interface retrieve query takes the open database's entries by interface,
// flags and reference.
#include <string>

#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "SamplePlugin.h"
#include "zio/Persistent.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostQueries.h"
#include "zsframework/Actions.h"
#include "zsframework/EntryKey.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using ZUtils::Ptr;

// Sets the level of the sample its key names.
class KeyedLevelAction final : public ZStudio::StoredActionBase<> {
public:
    // The base constructor and the fixture's registration both use this id; a step read back from
    // the project archive is made again through it.
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{2AD50EA7-A7CC-4A9D-95EC-FF7CBBB0E0A5}");

    // Leaves the key unset and both levels 0 until persistFields reads them.
    KeyedLevelAction() : StoredActionBase(kClass, 1, "Keyed level") {}
    // The key must be set first, because sampleOf() finds the sample through it. The current level
    // becomes mBefore, so the step has to be built before the change: for "first" at 2 and after =
    // 7 it keeps 2 and 7. Without a sample mBefore stays 0.
    KeyedLevelAction(ZStudio::Entry* entry, float after) : KeyedLevelAction()
    {
        mKey.set(entry);
        mAfter = after;
        if (Ptr<ZStudioHostTest::Sample> sample = sampleOf())
            mBefore = sample->getLevel();
    }
    // Undo and redo look the sample up afresh on each call and keep no pointer to it, so they
    // still work once the database has been opened again with new entries.
    ZUtils::Result undo() override { return setLevel(mBefore); }
    ZUtils::Result redo() override { return setLevel(mAfter); }
    // One routine serves both reading and writing, as the codec decides the direction. The first
    // failure ends it and is returned, so later fields are not touched.
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t) override
    {
        ZUtils::Result result = mKey.persist("sample", archive);
        if (ZUtils::succeeded(result))
            result = archive->codeFloat("before", &mBefore);
        return ZUtils::succeeded(result) ? archive->codeFloat("after", &mAfter) : result;
    }
    const ZStudio::EntryKey& key() const { return mKey; }

private:
    // Null when the key finds no sample; the reset makes sure a failed lookup hands nothing on.
    Ptr<ZStudioHostTest::Sample> sampleOf()
    {
        Ptr<ZStudioHostTest::Sample> sample;
        if (ZUtils::failed(mKey.getObject(ZStudioHostTest::Sample::kIID, sample.putVoid())))
            sample.reset();
        return sample;
    }
    ZUtils::Result setLevel(float level)
    {
        Ptr<ZStudioHostTest::Sample> sample = sampleOf();
        return sample ? sample->setLevel(level) : ZUtils::kFailure;
    }

    ZStudio::EntryKey mKey;
    float mBefore = 0.0f;
    float mAfter = 0.0f;
};

class EntryKeysOnTheHost : public testing::Test {
protected:
    // The members are built in the order they are declared, so mFolder is ready when mDatabase
    // takes its path from it. The check is an EXPECT because ASSERT returns from the function,
    // which a constructor does not allow.
    EntryKeysOnTheHost() : mDatabase(mFolder / "samples.zml2")
    {
        ZStudioHost::hostActions()->clear();
        HostTest::writeSamples(mDatabase);
        std::string problem;
        EXPECT_TRUE(mWindow.openDatabase(mDatabase, &problem)) << problem;
    }
    // The body runs before the members are destroyed, so the steps go while their class is still
    // registered and the window exists.
    ~EntryKeysOnTheHost() override { ZStudioHost::hostActions()->clear(); }

    // Declared first and so destroyed last: the class stays registered for the whole life of the
    // window.
    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<KeyedLevelAction>> mRegistration{
        KeyedLevelAction::kClass, "HostTest::KeyedLevelAction", "Keyed level"};
    ZTest::TempFolder mFolder;
    std::string mDatabase;
    ZStudioHost::MainWindow mWindow;
};

TEST_F(EntryKeysOnTheHost, AKeyedStepIsUndoneAfterTheDatabaseIsOpenedAgain)
{
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_TRUE(first);
    ZUtils::UUID databaseId{};
    ASSERT_EQ(ZStudioHost::hostEntries()->database()->getDatabaseId(&databaseId), ZUtils::kSuccess);
    Ptr<KeyedLevelAction> step = ZUtils::make<KeyedLevelAction>(first, 7.0f);
    // The key holds the database's id and the object's number, and both stay the same when the
    // entries are made anew.
    EXPECT_EQ(step->key().databaseId(), databaseId);
    EXPECT_EQ(step->key().objectId(), first->oid());
    ASSERT_EQ(ZStudio::recordAction(step.get()), ZUtils::kSuccess);
    // The constructor only reads the level, so 7 here shows that recording the step also carried
    // it out.
    EXPECT_FLOAT_EQ(HostTest::sampleNamed("first")->getLevel(), 7.0f);
    // Lets go of the test's own reference; from here on the step is reached only through the undo
    // list.
    step.reset();
    // The step changed the object behind the host's back: the save is told.
    first->markModified();

    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    ASSERT_TRUE(mWindow.openDatabase(mDatabase, &problem)) << problem;
    // Looked up again because opening made new entries; first must not be used after this point.
    ZStudioHost::EntryImpl* again = HostTest::entryNamed("first");
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(HostTest::sampleNamed("first")->getLevel(), 7.0f);
    ASSERT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Keyed level");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // The 2 comes from mBefore, which went through the archive with the step.
    EXPECT_FLOAT_EQ(HostTest::sampleNamed("first")->getLevel(), 2.0f);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(HostTest::sampleNamed("first")->getLevel(), 7.0f);

    // The key finds the new entry; once the object is deleted it finds nothing.
    ZStudio::EntryKey key(again);
    Ptr<ZStudio::Entry> found;
    ASSERT_EQ(key.getEntry(0, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZStudio::Entry*>(again));
    // The number is read and found released before the deletion, so that nothing is asked of the
    // entry afterwards.
    const uint32_t oid = again->oid();
    found.reset();
    ASSERT_TRUE(ZStudioHost::hostEntries()->deleteEntry(oid));
    // Even when asked to create a missing entry, the key fails, since there is no object left to
    // make one for.
    EXPECT_EQ(key.getEntry(ZStudio::kCreateMissingEntry, found.put()), ZUtils::kFailure);
}

TEST_F(EntryKeysOnTheHost, AValueKeyFindsThePagesValueAgain)
{
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_TRUE(first);
    Ptr<ZStudio::Value> level;
    ASSERT_EQ(first->getValue(ZStudioHostTest::kLevelKey, level.put()), ZUtils::kSuccess);
    ZStudio::EntryValueKey key(first, level.get());
    EXPECT_STREQ(key.valueName(), ZStudioHostTest::kLevelKey);
    // The value is released first, so the key has to find it by entry and name.
    level.reset();
    Ptr<ZStudio::Value> found;
    ASSERT_EQ(key.findValue(found.put()), ZUtils::kSuccess);
    Ptr<ZStudio::Variant> shown;
    ASSERT_EQ(found->getValue(shown.put()), ZUtils::kSuccess);
    float number = 0.0f;
    ASSERT_EQ(shown->getFloat(&number), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(number, 2.0f);
    EXPECT_EQ(first->getValue("zstudio:test:None", found.put()), ZUtils::kFailure);
}

TEST_F(EntryKeysOnTheHost, TheRetrieveQueryTakesTheOpenDatabasesEntries)
{
    Ptr<ZStudio::ObjectFilter> samples(ZStudio::kObjectFilterClass);
    ASSERT_TRUE(samples);
    samples->setInterfaceId(ZStudioHostTest::Sample::kIID);
    samples->setFlags(0);
    // Runs the query anew with the settings samples has at the time of the call, and counts until
    // next() no longer succeeds.
    auto count = [&] {
        Ptr<ZStudio::EntryIterator> found;
        EXPECT_EQ(samples->iterate(ZStudioHost::hostEntries(), found.put()), ZUtils::kSuccess);
        uint32_t taken = 0;
        Ptr<ZStudio::Entry> entry;
        while (found && found->next(entry.put()) == ZUtils::kSuccess)
            ++taken;
        return taken;
    };
    EXPECT_EQ(count(), 2u);
    // Both samples are stored objects, so leaving out the stored ones takes the count from 2 to 0.
    samples->setFlags(ZStudio::kRetrieveNoStored);
    EXPECT_EQ(count(), 0u);
    samples->setFlags(0);
    // With the database as reference its entries are taken; with a sample as reference none are.
    samples->setReference(ZStudioHost::hostEntries()->database());
    EXPECT_EQ(count(), 2u);
    samples->setReference(HostTest::sampleNamed("first").get());
    EXPECT_EQ(count(), 0u);

    // Cloned while the interface and the sample reference are still set, so the comparison covers
    // more than a query with default settings.
    Ptr<ZStudio::Query> copy;
    ASSERT_EQ(samples->clone(copy.put()), ZUtils::kSuccess);
    EXPECT_TRUE(samples->isEqual(copy.get()));
}

} // namespace
