// Undoable actions on the real editor host's action manager: one user step of several
// actions undoes and redoes as one, a cancelled step leaves nothing, a stored action
// refuses a newer stored version (also when the host's project archive is read), and
// re-parenting through a parent plug-in is one undo step.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectArchive.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsdescriptions/HostArchive.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"

namespace {

// Adds an amount to a counter of the test (the counter outlives every action).
class AddAction final : public ZStudio::StoredActionBase<> {
public:
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7720}");
    // The 2 is the version this action is stored under: getPersistInfo reports it, and persist
    // takes a 2 but refuses a 3.
    AddAction(int32_t* counter, int32_t amount) : StoredActionBase(kClass, 2, "Add"), mCounter(counter), mAmount(amount)
    {}
    ZUtils::Result undo() override
    {
        *mCounter -= mAmount;
        return ZUtils::kSuccess;
    }
    // Recording an action runs this once to make the change, which is why add(2) moves the counter
    // without any redo in the test.
    ZUtils::Result redo() override
    {
        // The check comes before the counter is touched, so a failing action leaves no half-made
        // change behind and needs no undo.
        if (mAmount < 0)
            return ZUtils::kFailure;
        *mCounter += mAmount;
        return ZUtils::kSuccess;
    }
    // One call serves both directions: a writing codec stores mAmount, a reading one fills it. The
    // version goes unused because there is one layout.
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t) override
    {
        return archive->codeInt32("amount", &mAmount);
    }
    int32_t amount() const { return mAmount; }

private:
    // Not owned. It points into the fixture, so no action may be undone or redone after the
    // fixture is gone.
    int32_t* mCounter;
    int32_t mAmount;
};

class Actions : public testing::Test {
protected:
    // recordAction takes no manager yet its steps show up here, so the history is shared. Steps
    // left by an earlier test would upset canUndo and getUndoText.
    void SetUp() override { manager->clear(); }
    // The recorded actions point at this fixture's counter, so they are dropped while it still
    // exists.
    void TearDown() override { manager->clear(); }

    ZUtils::Result add(int32_t amount)
    {
        // The local pointer ends with this method; from then on the history keeps the action alive
        // for undo and redo.
        ZUtils::Ptr<AddAction> action = ZUtils::make<AddAction>(&counter, amount);
        return ZStudio::recordAction(action.get());
    }

    ZUtils::Ptr<ZStudio::ActionManager> manager = ZStudio::createActionManager();
    int32_t counter = 0;
};

TEST_F(Actions, AStepOfSeveralActionsUndoesAndRedoesAsOne)
{
    {
        // The block bounds the life of the step, so everything below it is checked with the step
        // closed.
        ZStudio::CompoundStep step("Add twice");
        ASSERT_TRUE(step.isOpen());
        EXPECT_EQ(add(2), ZUtils::kSuccess);
        EXPECT_EQ(add(5), ZUtils::kSuccess);
        EXPECT_EQ(step.commit(), ZUtils::kSuccess);
    }
    // Both actions ran while being recorded: 0 + 2 + 5 = 7. One undo takes off 5 and 2 together,
    // and canUndo being false afterwards shows that neither was recorded as a step of its own.
    EXPECT_EQ(counter, 7);
    EXPECT_STREQ(manager->getUndoText(), "Add twice");
    EXPECT_EQ(manager->undo(), ZUtils::kSuccess);
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(manager->canUndo());
    EXPECT_EQ(manager->redo(), ZUtils::kSuccess);
    EXPECT_EQ(counter, 7);
    EXPECT_FALSE(manager->canRedo());
}

TEST_F(Actions, AStepThatIsNotCommittedLeavesNothing)
{
    EXPECT_EQ(add(1), ZUtils::kSuccess);
    {
        // Leaving the block without commit rolls the step back. The counter goes 1, then 4 with
        // the 3 added, and returns to 1.
        ZStudio::CompoundStep step("Add, then fail");
        EXPECT_EQ(add(3), ZUtils::kSuccess);
        // A change that fails is not recorded; the step then goes uncommitted.
        EXPECT_EQ(add(-1), ZUtils::kFailure);
    }
    EXPECT_EQ(counter, 1);
    // The text is that of the single action recorded before the step, not the title of the step
    // that was dropped.
    EXPECT_STREQ(manager->getUndoText(), "Add");
    EXPECT_EQ(manager->undo(), ZUtils::kSuccess);
    EXPECT_FALSE(manager->canUndo());
    EXPECT_EQ(counter, 0);
}

TEST_F(Actions, AStoredActionRefusesANewerVersion)
{
    // This action is made but never recorded, so its redo does not run and the counter plays no
    // part; the amount 4 is what travels.
    ZUtils::Ptr<AddAction> stored = ZUtils::make<AddAction>(&counter, 4);
    ZUtils::UUID classId{};
    uint32_t version = 0;
    ASSERT_EQ(stored->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, AddAction::kClass);
    EXPECT_EQ(version, 2u);

    ZIOTest::Archive archive(ZStudio::kArchiveCodecClass);
    // An ASSERT inside the lambda returns from the lambda alone. The outer macro turns such a
    // failure into the end of the test, so a broken archive is not read.
    ASSERT_NO_FATAL_FAILURE(
        archive.write([&](ZIO::Codec* writer) { ASSERT_EQ(stored->persist(writer, version), ZUtils::kSuccess); }));

    // It starts at 0 so that a 4 at the end can have come from the archive only.
    ZUtils::Ptr<AddAction> restored = ZUtils::make<AddAction>(&counter, 0);
    archive.read([&](ZIO::Codec* reader) {
        {
            ZTest::LogRecorder log;
            // The refusal comes before any field is read: the amount is still 0, and the same
            // reader can afterwards be read under version 2 and yields the 4.
            EXPECT_EQ(restored->persist(reader, 3), ZUtils::kFailure);
            EXPECT_EQ(log.count("Version 3 not supported"), 1u);
        }
        EXPECT_EQ(restored->amount(), 0);
        EXPECT_EQ(restored->persist(reader, 2), ZUtils::kSuccess);
    });
    EXPECT_EQ(restored->amount(), 4);
}

// An action kept in the project archive: it adds its amount to sTotal, and the version
// it is stored and read under is sStoredVersion.
int32_t sTotal = 0;
// Read when an action is constructed, so a change affects the actions made later, including those
// created while a project is loaded, and not the ones that exist.
uint32_t sStoredVersion = 1;
constexpr ZUtils::UUID kTotalActionClass = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7721}");

class TotalAction final : public ZStudio::StoredActionBase<> {
public:
    // The default amount lets the factory make the action without arguments; persistFields then
    // fills in the stored one. Such an action cannot be handed a counter of the test either, hence
    // the global total.
    explicit TotalAction(int32_t amount = 0)
        : StoredActionBase(kTotalActionClass, sStoredVersion, "Add to the total"), mAmount(amount)
    {}
    ZUtils::Result undo() override
    {
        sTotal -= mAmount;
        return ZUtils::kSuccess;
    }
    ZUtils::Result redo() override
    {
        sTotal += mAmount;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t) override
    {
        return archive->codeInt32("amount", &mAmount);
    }

private:
    int32_t mAmount;
};

// Loading a project makes its actions by class id, so the class has to be registered before the
// archive is read.
const ZStudio::PluginClass<ZUtils::NonAggregatableFactoryImpl<TotalAction>> sTotalAction(kTotalActionClass,
                                                                                         "ZStudio::TotalAction",
                                                                                         "Add to the total",
                                                                                         "zsscenetest");

TEST_F(Actions, TheProjectArchiveKeepsStoredActionsAndRefusesANewerVersion)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "stage.zsproject";
    std::string problem;
    // Both globals outlive a single test, so they are set here and not taken as they are.
    sTotal = 0;
    sStoredVersion = 1;
    ZUtils::Ptr<TotalAction> first = ZUtils::make<TotalAction>(3);
    // Recording runs redo, so the total is 3 from here on.
    ASSERT_EQ(ZStudio::recordAction(first.get()), ZUtils::kSuccess);
    ASSERT_TRUE(ZStudioHost::saveProjectArchive(path, &problem)) << problem;
    // Loading puts the stored history in place of the current one. The total is not in the archive
    // and stays 3, so the undo below reaches 0 only if the restored action carries the amount 3.
    ASSERT_TRUE(ZStudioHost::loadProjectArchive(path, &problem)) << problem;
    EXPECT_STREQ(manager->getUndoText(), "Add to the total");
    EXPECT_EQ(manager->undo(), ZUtils::kSuccess);
    EXPECT_EQ(sTotal, 0) << "the restored action undoes its own amount";

    // The same archive read by a build whose action is older.
    sStoredVersion = 2;
    // Constructed after the version was raised, so it is saved as version 2.
    ZUtils::Ptr<TotalAction> newer = ZUtils::make<TotalAction>(4);
    // The loaded action, undone by now, would otherwise go into the second archive too.
    manager->clear();
    ASSERT_EQ(ZStudio::recordAction(newer.get()), ZUtils::kSuccess);
    ASSERT_TRUE(ZStudioHost::saveProjectArchive(path, &problem)) << problem;
    // Lowered before loading, so the action the factory makes knows version 1 and meets a stored
    // 2.
    sStoredVersion = 1;
    {
        ZTest::LogRecorder log;
        EXPECT_FALSE(ZStudioHost::loadProjectArchive(path, &problem));
        EXPECT_EQ(log.count("Version 2 not supported"), 1u);
    }
    // A refused load leaves an empty history: the action recorded just before it is gone as well.
    EXPECT_FALSE(manager->canUndo());
}

// Children listed under parents by name; a parent takes no child that is itself.
class Parents final : public ZUtils::Implement<ZStudio::ParentPlugin> {
public:
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector*) override { return ZUtils::kSuccess; }
    // The child is tested first, so a null child is refused under any parent. A null parent with a
    // child set passes, as the two differ.
    int32_t canParent(ZStudio::Entry* parent, ZStudio::Entry* child) override
    {
        return child && parent != child ? kCanParent : kCannotParent;
    }
    // It does not ask canParent itself; that has to happen before the call. Adding twice would
    // list a pair twice, while removing erases all equal pairs and succeeds even if there is none.
    ZUtils::Result reparent(bool add, ZStudio::Entry* parent, ZStudio::Entry* child, ZUtils::Unknown*,
                            ZUtils::Unknown*) override
    {
        if (add)
            pairs.emplace_back(parent, child);
        else
            std::erase(pairs, std::make_pair(parent, child));
        return ZUtils::kSuccess;
    }
    // Plain pointers compared by identity, without a reference; the test keeps the entries alive
    // as long as the list.
    std::vector<std::pair<ZStudio::Entry*, ZStudio::Entry*>> pairs;
};

class NamedEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    explicit NamedEntry(uint32_t number) : mNumber(number) {}
    // With number 0 it reports success yet writes nothing, so the caller sees whatever it had put
    // into the key before the call.
    ZUtils::Result getObjectId(ZStudio::ObjectId* out) override
    {
        if (mNumber)
            out->number = mNumber;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return "node"; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID&, void** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }

private:
    uint32_t mNumber;
};

TEST_F(Actions, ReparentingIsOneUndoStepAndARefusedPairChangesNothing)
{
    ZUtils::Ptr<Parents> plugin = ZUtils::make<Parents>();
    ZUtils::Ptr<NamedEntry> parent = ZUtils::make<NamedEntry>(1);
    ZUtils::Ptr<NamedEntry> child = ZUtils::make<NamedEntry>(2);
    EXPECT_EQ(plugin->canParent(parent.get(), nullptr), ZStudio::ParentPlugin::kCannotParent);
    // Parent and child are the same entry, so canParent refuses and the call ends before a step is
    // recorded.
    EXPECT_EQ(ZStudio::reparentEntry(plugin.get(), true, parent.get(), parent.get()), ZUtils::kInvalidData);
    EXPECT_FALSE(manager->canUndo());

    EXPECT_EQ(ZStudio::reparentEntry(plugin.get(), true, parent.get(), child.get()), ZUtils::kSuccess);
    ASSERT_EQ(plugin->pairs.size(), 1u);
    EXPECT_STREQ(manager->getUndoText(), "Set Parent");
    // Undo calls the plug-in with the opposite direction, which erases the pair. Redo adds it
    // again, and the size of 1 shows it was not added twice.
    EXPECT_EQ(manager->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(plugin->pairs.empty());
    EXPECT_EQ(manager->redo(), ZUtils::kSuccess);
    EXPECT_EQ(plugin->pairs.size(), 1u);
    EXPECT_EQ(ZStudio::reparentEntry(plugin.get(), false, parent.get(), child.get()), ZUtils::kSuccess);
    EXPECT_TRUE(plugin->pairs.empty());
}

TEST_F(Actions, AnEntryThatFillsNoObjectKeyGivesZeros)
{
    ZUtils::Ptr<NamedEntry> silent = ZUtils::make<NamedEntry>(0);
    ZUtils::Ptr<NamedEntry> numbered = ZUtils::make<NamedEntry>(9);
    // getObjectId succeeds here without writing, so these zeros must have been set before it was
    // asked.
    EXPECT_EQ(ZStudio::readObjectKey(silent.get()).database, 0u);
    EXPECT_EQ(ZStudio::readObjectKey(silent.get()).number, 0u);
    EXPECT_EQ(ZStudio::readObjectKey(numbered.get()).number, 9u);
    EXPECT_EQ(ZStudio::readObjectKey(nullptr).number, 0u);
}

} // namespace
