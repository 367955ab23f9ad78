// A rename in the object tree is kept in the project archive: saved, the database
// opened again can undo and redo it; a stored rename of a newer version, or with a
// name longer than the archive keeps, is refused and the history starts empty.
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "RenameEntryAction.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zsdescriptions/HostArchive.h"

namespace {

class RenameArchive : public HostTest::SamplesWindowTest {
protected:
    // Finds the row by the name it shows now, so name must be the current one. The test calls this
    // inside ASSERT_NO_FATAL_FAILURE, which ends the test if the rename could not be typed.
    void renameInPlace(const char* name, const QString& typed)
    {
        HostTest::renameInPlace(window, HostTest::itemOf(window, name), typed);
    }
};

TEST_F(RenameArchive, ASavedRenameCanBeUndoneAfterTheDatabaseIsOpenedAgain)
{
    ASSERT_NO_FATAL_FAILURE(renameInPlace("first", "renamed"));
    ASSERT_NE(HostTest::entryNamed("renamed"), nullptr);
    ASSERT_TRUE(window.save(&problem)) << problem;

    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_NE(HostTest::itemOf(window, "renamed"), nullptr);
    // The text names the object as it was before the rename, although its row now shows "renamed".
    EXPECT_STREQ(actions()->getUndoText(), "Rename first");
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_NE(HostTest::entryNamed("first"), nullptr);
    EXPECT_EQ(HostTest::entryNamed("renamed"), nullptr);
    // Redo needs the new name, so the stored action must have kept both names and not just the old
    // one.
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_NE(HostTest::entryNamed("renamed"), nullptr);
    EXPECT_EQ(HostTest::entryNamed("first"), nullptr);
}

// Codes a rename as the archive stores it, with the version and name length given.
void writeRename(const std::string& archivePath, uint32_t version, uint32_t nameSize)
{
    ZUtils::Ptr<ZIO::Codec> archive(ZStudio::kArchiveCodecClass);
    ZIO::CDataStream bytes;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_TRUE(archive && bytes);
    ASSERT_EQ(out.query(bytes.get()), ZUtils::kSuccess);
    ASSERT_EQ(archive->beginWrite(out.get()), ZUtils::kSuccess);
    // One action, counted as done, so a load that succeeds leaves one rename to undo.
    uint32_t projectVersion = 2, count = 1, done = 1, oid = 1, breakpoints = 0;
    ZUtils::UUID classId = ZStudioHost::kRenameEntryActionClass;
    // A size of 5 gives "xxxxx", which the undo text shows later.
    std::string name(nameSize, 'x');
    uint32_t emptySize = 0;
    archive->beginGroup("project");
    archive->codeUInt32("version", &projectVersion);
    archive->codeUInt32("count", &count);
    archive->codeUInt32("done", &done);
    archive->beginGroup("action");
    archive->codeUUID("clsid", &classId);
    archive->codeUInt32("version", &version);
    archive->codeUInt32("oid", &oid);
    archive->codeUInt32("before", &nameSize);
    // An empty name is its size alone with no data after it, as for the name "after" below.
    if (nameSize)
        archive->codeData("before", nameSize, name.data());
    archive->codeUInt32("after", &emptySize);
    archive->endGroup("action");
    archive->codeUInt32("breakpoints", &breakpoints);
    archive->endGroup("project");
    ASSERT_EQ(archive->syncLevel(), ZUtils::kSuccess);
    ASSERT_EQ(bytes->close(), ZUtils::kSuccess);
    // Truncated, so nothing of an archive already at this path is left behind the new bytes;
    // binary, so no byte is changed as a line end.
    std::ofstream file(archivePath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), bytes->available());
}

TEST_F(RenameArchive, ANewerVersionOrAnOverlongNameIsRefused)
{
    struct Case {
        const char* name;
        uint32_t version;
        uint32_t nameSize;
        bool read;
    };
    // The first case shows that an archive written this way does load. The other two each change
    // one thing from it, the version or the name's length by one above the limit, so a refusal
    // comes from that change.
    const Case cases[] = {{"this version", ZStudioHost::RenameEntryAction::kVersion, 5, true},
                          {"a newer version", ZStudioHost::RenameEntryAction::kVersion + 1, 5, false},
                          {"an overlong name", ZStudioHost::RenameEntryAction::kVersion,
                           ZStudioHost::RenameEntryAction::kLongestName + 1, false}};
    const std::string archivePath = ZStudioHost::projectArchivePath(path);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ASSERT_NO_FATAL_FAILURE(writeRename(archivePath, one.version, one.nameSize));
        EXPECT_EQ(ZStudioHost::loadProjectArchive(archivePath, &problem), one.read);
        // The first case leaves a rename that can be undone, so the second also shows that a
        // refused archive empties the history and does not keep the old one.
        EXPECT_EQ(actions()->canUndo(), one.read);
        if (one.read) {
            EXPECT_STREQ(actions()->getUndoText(), "Rename xxxxx");
        }
    }
}

} // namespace
