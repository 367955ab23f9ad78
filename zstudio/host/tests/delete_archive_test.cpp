// A deletion is kept in the project archive with the deleted object's stored form:
// saved, the archive holds the step; undone in the same session, or after the database
// is opened again (the object then put back from that form), the object is back under
// its id and name with the references it held, and the file saved then is the one
// saved before the deletion. Redone, the object is gone again. A step whose stored
// form would lose a reference is not kept.
#include <string>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "DeleteObjectCommand.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "zstudiohosttest/StoredDatabase.h"

namespace {

using HostTest::entryNamed;
using HostTest::itemOf;
using HostTest::sampleNamed;
using ZStudioHostTest::Sample;

struct Case {
    const char* name;
    bool reopened; // the database is opened again between the deletion and its undo
};

class DeleteArchive : public HostTest::SamplesWindowTest, public testing::WithParamInterface<Case> {};
class DeleteArchiveOfBoth : public HostTest::SamplesWindowTest {};

TEST_P(DeleteArchive, ASavedDeletionIsKeptAndItsUndoPutsTheObjectBackIntoTheFile)
{
    // The first sample refers to the second; saved so, that is the file to come back to.
    ASSERT_EQ(sampleNamed("first")->setPartner(sampleNamed("second").get()), ZUtils::kSuccess);
    entryNamed("first")->markModified();
    ASSERT_TRUE(window.save(&problem)) << problem;
    const std::string before = HostTest::savedText(path);
    const uint32_t oid = entryNamed("first")->oid();
    actions()->clear();

    window.selectItem(itemOf(window, "first"));
    ASSERT_TRUE(window.deleteSelection());
    const std::string undoText = actions()->getUndoText();
    EXPECT_EQ(undoText, "Delete Sample \"first\"");
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::savedText(path).find("first"), std::string::npos) << "the deleted sample was saved";

    // The archive holds the deletion, done, with the stored form of the object.
    {
        ZStudioHost::ProjectContents contents;
        ASSERT_TRUE(HostTest::readSavedArchive(path, &contents));
        ASSERT_EQ(contents.steps.size(), 1u);
        EXPECT_EQ(contents.done, 1u);
        EXPECT_EQ(std::string(contents.steps[0]->getDescription()), undoText);
        auto* step = dynamic_cast<ZStudioHost::CompoundActionImpl*>(contents.steps[0].get());
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->getActionCount(), 1u);
        EXPECT_NE(dynamic_cast<ZStudioHost::DeleteObjectAction*>(step->last()), nullptr);
    }

    if (GetParam().reopened) {
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        EXPECT_EQ(entryNamed("first"), nullptr);
        ASSERT_TRUE(actions()->canUndo());
        EXPECT_EQ(actions()->getUndoText(), undoText);
    }
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ZStudioHost::EntryImpl* back = entryNamed("first");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->oid(), oid);
    EXPECT_NE(itemOf(window, "first"), nullptr);
    ZUtils::Ptr<Sample> partner;
    ASSERT_TRUE(sampleNamed("first"));
    sampleNamed("first")->getPartner(partner.put());
    EXPECT_EQ(partner.get(), sampleNamed("second").get());
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_TRUE(HostTest::savedText(path) == before)
        << "the file with the sample put back differs from the one saved before";

    // Redone, the sample is gone again, from the file too.
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(entryNamed("first"), nullptr);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_EQ(HostTest::savedText(path).find("first"), std::string::npos) << "the sample deleted again was saved";
}

// Deleted after the object it refers to, the first sample's stored form would have lost
// that reference: the step is not kept, and the database opened again has nothing to undo.
TEST_F(DeleteArchiveOfBoth, AStepThatWouldLoseAReferenceIsNotKept)
{
    ASSERT_EQ(sampleNamed("first")->setPartner(sampleNamed("second").get()), ZUtils::kSuccess);
    entryNamed("first")->markModified();
    window.selectItems({itemOf(window, "second"), itemOf(window, "first")});
    ASSERT_TRUE(window.deleteSelection());
    ASSERT_TRUE(window.save(&problem)) << problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_FALSE(actions()->canUndo());
    EXPECT_EQ(entryNamed("first"), nullptr);
    EXPECT_EQ(entryNamed("second"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DeleteArchive, testing::Values(Case{"SameSession", false}, Case{"Reopened", true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
