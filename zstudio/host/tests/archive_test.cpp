// The project archive beside a database: the storable undo history written when the
// database is saved and read back when it is opened, each action by class id with
// its version first; newer versions, damaged archives and steps that cannot be stored;
// the script editor's breakpoints kept with it.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "ScriptEditorImpl.h"
#include "zio/Persistent.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"

namespace {

// What the test actions change.
int gLevel = 0;

// Sets gLevel from one number to another; stored with the version kWritten names.
class LevelAction final : public ZUtils::Implement<ZStudio::Action, ZStudio::Persistable> {
public:
    // The fixture registers a factory under this id, which is what lets a stored action be made
    // again when the archive is read.
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{5E0B6C31-2A7D-4F18-9C43-81D2A6E0B7F5}");
    static constexpr uint32_t kVersion = 1;
    // The version handed to the archive on saving, kept apart from kVersion, which persist accepts
    // on reading. Raising only this one lets a test write an archive that the same class then
    // refuses. It is static, so it holds for all actions at once and outlives a test.
    static inline uint32_t sWritten = kVersion;

    // The old value is taken from gLevel at the moment of the call, so actions must be made in the
    // order they are meant to happen. From 0, applied(1) and then applied(2) record 0 to 1 and 1
    // to 2. The change is already made when the action is returned.
    static ZUtils::Ptr<ZStudio::Action> applied(int to)
    {
        auto action = ZUtils::make<LevelAction>();
        action->mBefore = gLevel;
        action->mAfter = to;
        action->redo();
        return ZUtils::Ptr<ZStudio::Action>(action.get());
    }

    const char* getDescription() override
    {
        // The text lives in a member because the caller gets a bare pointer into it; that pointer
        // holds until the next call or the end of the action.
        mText = "Level " + std::to_string(mAfter);
        return mText.c_str();
    }
    ZUtils::Result undo() override
    {
        // Undo and redo set a fixed number instead of adding a difference, so gLevel afterwards
        // shows which step ran last and which numbers it was stored with.
        gLevel = mBefore;
        return ZUtils::kSuccess;
    }
    ZUtils::Result redo() override
    {
        gLevel = mAfter;
        return ZUtils::kSuccess;
    }
    // Refusing to merge keeps neighbouring actions as separate steps, which the tests' step counts
    // rely on.
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 7; }
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override
    {
        *classId = kClass;
        *version = sWritten;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override
    {
        // Only reading is refused. Writing with version 2 goes through, so a test can produce the
        // archive whose reading then fails here, as 2 is above kVersion.
        if (archive->isReading() && version > kVersion) {
            Z_LOG_ERROR("zstudio", "Cannot restore levelAction version '%u' expected version '%u' or earlier", version,
                        kVersion);
            return ZUtils::kFailure;
        }
        // One routine serves both directions: the codec takes the member's address and either
        // stores its value or fills it. The second field is tried only when the first succeeded,
        // so the first failure is the one returned.
        ZUtils::Result result = archive->codeInt32("before", &mBefore);
        return ZUtils::succeeded(result) ? archive->codeInt32("after", &mAfter) : result;
    }

private:
    int32_t mBefore = 0;
    int32_t mAfter = 0;
    std::string mText;
};

// An action that cannot be stored.
class PlainAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    const char* getDescription() override { return "Plain"; }
    ZUtils::Result undo() override { return ZUtils::kSuccess; }
    ZUtils::Result redo() override { return ZUtils::kSuccess; }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 8; }
};

// A breakpoint of a script, stored with its entry's name, line and state unless it
// is told it cannot be.
class StoredBreakpoint final : public HostTest::BreakpointBase<ZStudio::Persistable> {
public:
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{5E0B6C32-2A7D-4F18-9C43-81D2A6E0B7F5}");
    const char* getDescription() override { return entry.c_str(); }
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override
    {
        *classId = kClass;
        *version = 1;
        // The id and version are filled in either way; the result alone says whether the
        // breakpoint can be stored.
        return storable ? ZUtils::kSuccess : ZUtils::kNotImplemented;
    }
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t) override
    {
        // At most 63 characters are copied. std::string::copy writes no terminator, so the zeroed
        // array's last byte provides it.
        char name[64] = {};
        entry.copy(name, sizeof name - 1);
        uint8_t on = active ? 1 : 0;
        ZUtils::Result result = archive->codeInt32("line", &line);
        result = ZUtils::succeeded(result) ? archive->codeUInt8("active", &on) : result;
        result = ZUtils::succeeded(result) ? archive->codeString("entry", sizeof name, name) : result;
        // These two lines matter when reading, where the codec has filled the locals. When writing
        // they put back the same values, for a name of up to 63 characters.
        entry = name;
        active = on != 0;
        return result;
    }

    bool storable = true;
};

// The history belongs to the host and not to the fixture, so it is emptied before and after each
// test to keep steps from leaking between them.
class ProjectArchive : public testing::Test {
protected:
    ProjectArchive() : mPath(mFolder / "samples.zml2.zsproject")
    {
        // Both numbers are static and keep what the previous test left, such as a written version
        // of 2.
        gLevel = 0;
        LevelAction::sWritten = LevelAction::kVersion;
        history()->clear();
    }
    // A destructor's body runs before the members are destroyed, so the actions are released while
    // the factory registrations are still in place.
    ~ProjectArchive() override { history()->clear(); }

    static ZStudioHost::ActionManagerImpl* history() { return ZStudioHost::hostActions(); }

    // Saves the history, forgets it and reads it back.
    bool saveAndReload(std::string* problem)
    {
        if (!ZStudioHost::saveProjectArchive(mPath, problem))
            return false;
        // Without this, steps found after loading could be the ones still in memory. Clearing does
        // not set gLevel back; a test that needs a certain level sets it itself.
        history()->clear();
        return ZStudioHost::loadProjectArchive(mPath, problem);
    }

    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LevelAction>> mRegistration{
        LevelAction::kClass, "HostTest::LevelAction", "Level"};
    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<StoredBreakpoint>> mBreakpoints{
        StoredBreakpoint::kClass, "HostTest::StoredBreakpoint", "Breakpoint"};
    // Declared before mPath, which is built from it: members are initialised in the order of
    // declaration.
    ZTest::TempFolder mFolder;
    std::string mPath;
};

TEST_F(ProjectArchive, RestoresDoneAndUndoneStepsInOrder)
{
    // Records 0 to 1, 1 to 2 and 2 to 3. The undo that follows leaves two steps done and one
    // undone, so both sides of the history have something to store.
    for (int level : {1, 2, 3})
        history()->addAction(LevelAction::applied(level).get());
    ASSERT_TRUE(ZUtils::succeeded(history()->undo()));
    std::string problem;
    ASSERT_TRUE(saveAndReload(&problem)) << problem;
    EXPECT_EQ(history()->stepCount(), 3u);
    EXPECT_STREQ(history()->getUndoText(), "Level 2");
    EXPECT_STREQ(history()->getRedoText(), "Level 3");
    // The level the two done steps lead to. Undoing them sets 1 and then 0, and the redo loop sets
    // 1, 2 and 3, all from numbers read back from the file.
    gLevel = 2;
    ASSERT_TRUE(ZUtils::succeeded(history()->undo()));
    ASSERT_TRUE(ZUtils::succeeded(history()->undo()));
    EXPECT_EQ(gLevel, 0);
    EXPECT_FALSE(history()->canUndo());
    while (history()->canRedo())
        history()->redo();
    EXPECT_EQ(gLevel, 3);
}

TEST_F(ProjectArchive, KeepsACompoundAsOneStep)
{
    ZUtils::Ptr<ZStudio::CompoundAction> step(ZStudio::kCompoundActionClass);
    step->setText("Raise twice");
    // Actions added between begin and commit go into the compound, so the history gains one step,
    // not two.
    history()->beginCompound(step.get());
    history()->addAction(LevelAction::applied(4).get());
    history()->addAction(LevelAction::applied(5).get());
    history()->commitCompound(step.get());
    std::string problem;
    ASSERT_TRUE(saveAndReload(&problem)) << problem;
    ASSERT_EQ(history()->stepCount(), 1u);
    EXPECT_STREQ(history()->getUndoText(), "Raise twice");
    ASSERT_TRUE(ZUtils::succeeded(history()->undo()));
    // Checks the order inside the compound too. The actions are 0 to 4 and 4 to 5; undone last
    // first they end at 0, while undone first to last they would end at 4. Redo must run the other
    // way to end at 5.
    EXPECT_EQ(gLevel, 0);
    ASSERT_TRUE(ZUtils::succeeded(history()->redo()));
    EXPECT_EQ(gLevel, 5);
}

TEST_F(ProjectArchive, AStepThatCannotBeStoredEndsTheHistoryThere)
{
    history()->addAction(LevelAction::applied(1).get());
    history()->addAction(ZUtils::make<PlainAction>().get());
    history()->addAction(LevelAction::applied(2).get());
    history()->addAction(LevelAction::applied(3).get());
    history()->addAction(ZUtils::make<PlainAction>().get());
    history()->addAction(LevelAction::applied(4).get());
    history()->undo();
    history()->undo();
    history()->undo();
    // Done: 1, plain, 2; undone: 3, plain, 4.
    std::string problem;
    ASSERT_TRUE(saveAndReload(&problem)) << problem;
    // Storing goes outwards from the present position and stops on each side at the first step
    // that cannot be stored. Of the done steps only 2 is kept, as 1 lies behind a plain one; of
    // the undone only 3, as 4 lies beyond the other.
    EXPECT_EQ(history()->stepCount(), 2u);
    EXPECT_STREQ(history()->getUndoText(), "Level 2");
    EXPECT_STREQ(history()->getRedoText(), "Level 3");
}

TEST_F(ProjectArchive, ANewerActionVersionIsRefusedWithAnEmptyHistory)
{
    history()->addAction(LevelAction::applied(1).get());
    LevelAction::sWritten = LevelAction::kVersion + 1;
    ZTest::LogRecorder log;
    std::string problem;
    // False could come from saving or loading; the message checked below tells them apart, since
    // the action logs it only when reading.
    EXPECT_FALSE(saveAndReload(&problem));
    EXPECT_NE(problem.find(mPath), std::string::npos);
    EXPECT_EQ(history()->stepCount(), 0u);
    // Searching backwards from position 0 can match only at the start, so this checks that the log
    // line begins with the channel's name.
    EXPECT_EQ(log.matching("Cannot restore levelAction version '2'").rfind("zstudio|", 0), 0u);
}

struct BadArchive {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* contents;
};

class DamagedArchive : public ProjectArchive, public testing::WithParamInterface<BadArchive> {};

TEST_P(DamagedArchive, IsReportedWithAnEmptyHistory)
{
    // A step is present beforehand, so the count of zero at the end shows that a failed load also
    // empties the history.
    history()->addAction(LevelAction::applied(1).get());
    {
        // The inner block closes the file, and so flushes it, before it is loaded.
        std::ofstream file(mPath, std::ios::binary);
        file << GetParam().contents;
    }
    std::string problem;
    EXPECT_FALSE(ZStudioHost::loadProjectArchive(mPath, &problem));
    EXPECT_NE(problem.find("could not be read"), std::string::npos);
    EXPECT_EQ(history()->stepCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedArchive,
                         testing::Values(BadArchive{"Empty", ""}, BadArchive{"Text", "not an archive"},
                                         BadArchive{"Header", "CORV0200"}),
                         [](const auto& info) { return info.param.name; });

// An archive whose fields are what `code` writes; a count in it claims more items
// than its bytes hold.
struct ClaimingArchive {
    const char* name;
    std::function<ZUtils::Result(ZIO::Codec*)> code;
};

// The project group's head: the version, then the step count and the done steps.
ZUtils::Result projectHead(ZIO::Codec* archive, uint32_t version, uint32_t count, uint32_t done)
{
    // The group is left open so that callers can go on writing fields inside it.
    ZUtils::Result result = archive->beginGroup("project");
    result = ZUtils::succeeded(result) ? archive->codeUInt32("version", &version) : result;
    result = ZUtils::succeeded(result) ? archive->codeUInt32("count", &count) : result;
    return ZUtils::succeeded(result) ? archive->codeUInt32("done", &done) : result;
}

// One compound step with that text size and action count (no text, no actions follow).
ZUtils::Result compoundStep(ZIO::Codec* archive, uint32_t textSize, uint32_t count)
{
    ZUtils::UUID classId = ZStudio::kCompoundActionClass;
    uint32_t version = 1;
    int32_t flag = 0;
    ZUtils::Result result = projectHead(archive, 3, 1, 1);
    result = ZUtils::succeeded(result) ? archive->beginGroup("action") : result;
    result = ZUtils::succeeded(result) ? archive->codeUUID("clsid", &classId) : result;
    result = ZUtils::succeeded(result) ? archive->codeUInt32("version", &version) : result;
    result = ZUtils::succeeded(result) ? archive->codeUInt32("textSize", &textSize) : result;
    // A text size other than zero ends the archive right there, making the size the last thing
    // written. With size 0 the flag and the action count follow, so the count can carry the claim
    // instead.
    result = ZUtils::succeeded(result) && textSize == 0 ? archive->codeInt32("flag", &flag) : result;
    return ZUtils::succeeded(result) && textSize == 0 ? archive->codeUInt32("count", &count) : result;
}

class ClaimedCount : public ProjectArchive, public testing::WithParamInterface<ClaimingArchive> {};

// Each count is checked against the archive's size before it sizes anything: with the
// counts unchecked, these few dozen bytes asked for tens of gigabytes.
TEST_P(ClaimedCount, IsRefusedBeforeItSizesAnything)
{
    std::vector<char> bytes;
    ASSERT_TRUE(ZStudioHost::encodeArchive(GetParam().code, &bytes));
    // Confirms that the archive really is small, so the count in it cannot be true.
    EXPECT_LT(bytes.size(), 200u);
    {
        std::ofstream file(mPath, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    history()->addAction(LevelAction::applied(1).get());
    std::string problem;
    EXPECT_FALSE(ZStudioHost::loadProjectArchive(mPath, &problem));
    EXPECT_NE(problem.find("could not be read"), std::string::npos);
    EXPECT_EQ(history()->stepCount(), 0u);
}

// 4,294,967,280, just below the top of 32 bits. At 16 bytes an item it would ask for almost 64
// GiB.
constexpr uint32_t kHuge = 0xFFFFFFF0u;

// Each case puts the huge number in a different count and keeps the counts before it small, so
// that reading gets as far as the one under test.
INSTANTIATE_TEST_SUITE_P(
    Counts, ClaimedCount,
    testing::Values(
        ClaimingArchive{"Steps", [](ZIO::Codec* archive) { return projectHead(archive, 3, kHuge, 0); }},
        ClaimingArchive{"Breakpoints",
                        [](ZIO::Codec* archive) {
                            uint32_t count = kHuge;
                            const ZUtils::Result result = projectHead(archive, 2, 0, 0);
                            return ZUtils::succeeded(result) ? archive->codeUInt32("breakpoints", &count) : result;
                        }},
        ClaimingArchive{"CompoundText", [](ZIO::Codec* archive) { return compoundStep(archive, kHuge, 0); }},
        ClaimingArchive{"CompoundActions", [](ZIO::Codec* archive) { return compoundStep(archive, 0, kHuge); }},
        ClaimingArchive{"ViewCameras",
                        [](ZIO::Codec* archive) {
                            uint32_t none = 0;
                            uint32_t cameras = kHuge;
                            ZUtils::Result result = projectHead(archive, 3, 0, 0);
                            result = ZUtils::succeeded(result) ? archive->codeUInt32("breakpoints", &none) : result;
                            result = ZUtils::succeeded(result) ? archive->beginGroup("views") : result;
                            return ZUtils::succeeded(result) ? archive->codeUInt32("cameras", &cameras) : result;
                        }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProjectArchive, KeepsTheBreakpointsThatCanBeStored)
{
    const auto breakpoint = [](const char* entry, int32_t line, bool active, bool storable) {
        auto made = ZUtils::make<StoredBreakpoint>();
        made->entry = entry;
        made->line = line;
        made->active = active;
        made->storable = storable;
        return ZUtils::Ptr<ZStudio::Breakpoint>(made.get());
    };
    ZStudioHost::ScriptEditorServiceImpl* scripts = ZStudioHost::hostScripts();
    // The one that cannot be stored stands in the middle, so the result shows that it is skipped
    // and does not end the list, unlike a step of the history.
    scripts->restore(
        {breakpoint("box", 12, true, true), breakpoint("box", 3, true, false), breakpoint("lamp", 7, false, true)});
    history()->addAction(LevelAction::applied(1).get());
    std::string problem;
    ASSERT_TRUE(saveAndReload(&problem)) << problem;
    EXPECT_EQ(history()->stepCount(), 1u);
    // Loading must replace the list: left alone it would still hold three, and added to it would
    // hold five. The assertion also guards the indexing below.
    ASSERT_EQ(scripts->breakpoints().size(), 2u) << "the one that cannot be stored is left out";
    const struct {
        const char* entry;
        int32_t line;
        bool active;
    } expected[] = {{"box", 12, true}, {"lamp", 7, false}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        ZStudio::Breakpoint* restored = scripts->breakpoints()[i].get();
        EXPECT_STREQ(restored->getEntryInfo(), expected[i].entry);
        EXPECT_EQ(restored->getLine(), expected[i].line);
        EXPECT_EQ(restored->isActive(), expected[i].active);
    }
    // A missing archive has none.
    EXPECT_TRUE(ZStudioHost::loadProjectArchive(mFolder / "none.zsproject", &problem));
    EXPECT_TRUE(scripts->breakpoints().empty());
}

TEST_F(ProjectArchive, AMissingArchiveIsAnEmptyHistory)
{
    history()->addAction(LevelAction::applied(1).get());
    std::string problem;
    // A missing file counts as success, unlike a damaged one, but the step added above must still
    // be gone.
    EXPECT_TRUE(ZStudioHost::loadProjectArchive(mFolder / "none.zsproject", &problem));
    EXPECT_EQ(history()->stepCount(), 0u);
}

TEST_F(ProjectArchive, IsWrittenBesideTheSavedDatabaseAndReadWhenItOpens)
{
    const std::string database = mFolder / "samples.zml2";
    HostTest::writeSamples(database);
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(database, &problem)) << problem;
    // Added after opening, because opening reads the archive and a missing one empties the
    // history.
    history()->addAction(LevelAction::applied(6).get());
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(ZStudioHost::projectArchivePath(database), mPath);
    ASSERT_TRUE(window.openDatabase(database, &problem)) << problem;
    EXPECT_STREQ(history()->getUndoText(), "Level 6");
    // Reading the history back must not count as a change to the database.
    EXPECT_FALSE(window.isModified());
}

} // namespace
