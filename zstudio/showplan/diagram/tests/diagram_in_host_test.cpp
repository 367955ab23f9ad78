// The timeline diagram in the editor host, used as a person would: a plan written into
// an XML database by code and opened by the host, its objects selected (their items
// show selected) and the selected one deleted (one undo step), a time changed through the host's time connector service (one undo
// step; the item moves, undo and redo move it back and again, a refused change records
// nothing), the diagram's state stored through the host's archive codec, the database
// saved and opened again, and the diagram restored from the stored state; a group's kept
// flag goes when the host reports its entry gone.
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ActionManagerImpl.h"
#include "DiagramHostHelpers.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zstore/Database.h"
#include "zsys23.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using namespace DiagramTest;
using ZShowPlan::Time;

// The plan "show" holds "first" (0 s to 2 s, the tag "cue" at 1 s), "second" (1 s to
// 2 s) and the group "outer"; the element "loose" lies beside it.
void storePlan(ZStore::Database* database)
{
    // The plan and its members are made before anything is checked, so one assertion covers all
    // five. An assertion that fails here leaves only this function; the caller carries on with
    // whatever has been written.
    auto plan = createStored<ZShowPlan::ElementGroup>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    auto first = createStored<ZShowPlan::Element>(database, "first", ZShowPlan::CChangeAttributeElement::kCLSID);
    auto second = createStored<ZShowPlan::Element>(database, "second", ZShowPlan::CChangeAttributeElement::kCLSID);
    auto outer = createStored<ZShowPlan::Element>(database, "outer", ZShowPlan::CTimelineGroup::kCLSID);
    auto loose = createStored<ZShowPlan::Element>(database, "loose", ZShowPlan::CChangeAttributeElement::kCLSID);
    ASSERT_TRUE(plan && first && second && outer && loose);
    // Each row is a start and a duration in seconds, not a start and an end: {1, 1} runs from 1 s
    // to 2 s. Time counts microseconds, so the factor 1e6 turns 1 into 1000000.
    const double spans[2][2] = {{0, 2}, {1, 1}};
    ZShowPlan::Element* elements[2] = {first.get(), second.get()};
    for (int i = 0; i < 2; ++i) {
        ZUtils::Ptr<ZShowPlan::TimeElement> timed;
        ASSERT_EQ(timed.query(elements[i]), ZUtils::kSuccess);
        ASSERT_EQ(startOf(elements[i])->setTime(Time(int64_t(spans[i][0] * 1e6)), true), ZUtils::kSuccess);
        ASSERT_EQ(timed->setDuration(Time(int64_t(spans[i][1] * 1e6))), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(elements[i]), ZUtils::kSuccess);
    }
    // The group becomes a child of the plan like the two elements. "loose" is deliberately never
    // added, which gives the selection test an entry that exists in the database but has no item
    // in the diagram.
    ASSERT_EQ(plan->addChild(outer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ZUtils::Ptr<ZShowPlan::TimeConnector> cue;
    ASSERT_EQ(taggable.query(first.get()), ZUtils::kSuccess);
    // The tag sits in the middle of the two seconds of "first", away from its start handle, so the
    // menu test can point at one without touching the other.
    ASSERT_EQ(taggable->addTag("cue", ZShowPlan::kNoPoint, Time(1000000), cue.put()), ZUtils::kSuccess);
}

void writeHostPlan(const std::string& path)
{
    writeDatabase(path, storePlan);
}

class DiagramInHost : public testing::Test {
protected:
    void SetUp() override
    {
        // The file must be complete before the host opens it, because the tests work on the opened
        // database and not on the objects storePlan made.
        writeHostPlan(mPath);
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
        // Tests compare the step count with exact numbers such as 0 and 1, so the undo list has to
        // be empty at the start of each.
        actions().clear();
        ASSERT_TRUE(diagram && selection);
        show(diagram.get());
    }
    void TearDown() override
    {
        // The selection and the undo steps are emptied and the diagram is let go while the
        // database is still open; closing comes last, so none of them is left to refer to entries
        // of a closed database. A test that has already released the diagram may still pass
        // through here.
        selection->select(nullptr);
        actions().clear();
        diagram = nullptr;
        entries().close();
    }
    void show(ZStudio::TimelineDiagram* shown)
    {
        ZUtils::Ptr<ZShowPlan::ElementGroup> plan = objectNamed<ZShowPlan::ElementGroup>("show");
        ASSERT_TRUE(plan);
        ASSERT_EQ(shown->setElementGroup(plan.get()), ZUtils::kSuccess);
    }
    // Without a second argument the fixture's own diagram is searched. A missing item is recorded
    // as a failure here and comes back as an empty pointer, since a function that returns a value
    // cannot use the fatal assertions; callers therefore test the result.
    ZUtils::Ptr<ZStudio::DiagramItem> itemOf(const char* name, ZStudio::TimelineDiagram* shown = nullptr)
    {
        ZUtils::Ptr<ZStudio::DiagramItem> item;
        EXPECT_EQ((shown ? shown : diagram.get())->findItem(entryNamed(name), item.put()), ZUtils::kSuccess) << name;
        return item;
    }
    // The left edge in diagram units, where one second takes 25: a start at 3 s gives 75. A
    // missing item or failed bounds give -1, which cannot be mistaken for the 0 of an element that
    // starts at once.
    float leftOf(const char* name, ZStudio::TimelineDiagram* shown = nullptr)
    {
        ZMath::Box3f box;
        ZUtils::Ptr<ZStudio::DiagramItem> item = itemOf(name, shown);
        return item && ZUtils::succeeded(item->getItemBounds(&box)) ? box.min.x : -1.0f;
    }
    // The diagram's state as the host's archive codec writes it, after the version.
    ZUtils::Ptr<ZIO::DataStream> stored(ZStudio::Persistable* state, uint32_t version)
    {
        ZUtils::Ptr<ZIO::Codec> archive(ZStudio::kArchiveCodecClass);
        ZIO::CDataStream bytes;
        ZUtils::Ptr<ZIO::WriteStream> out;
        EXPECT_TRUE(archive && bytes);
        EXPECT_EQ(out.query(bytes.get()), ZUtils::kSuccess);
        EXPECT_EQ(archive->beginWrite(out.get()), ZUtils::kSuccess);
        // The version goes ahead of the state because restore reads it first. It is only a number
        // in front: persist below is always called with 1, so a caller can label the same content
        // as version 2.
        EXPECT_EQ(archive->codeUInt32("version", &version), ZUtils::kSuccess);
        EXPECT_EQ(state->persist(archive.get(), 1), ZUtils::kSuccess);
        EXPECT_EQ(archive->syncLevel(), ZUtils::kSuccess);
        EXPECT_EQ(bytes->close(), ZUtils::kSuccess);
        return ZUtils::Ptr<ZIO::DataStream>(bytes.get());
    }
    ZUtils::Result restore(ZIO::DataStream* bytes, ZStudio::Persistable* state)
    {
        ZUtils::Ptr<ZIO::Codec> archive(ZStudio::kArchiveCodecClass);
        ZUtils::Ptr<ZIO::ReadStream> in;
        EXPECT_EQ(in.query(bytes), ZUtils::kSuccess);
        EXPECT_EQ(archive->beginRead(in.get()), ZUtils::kSuccess);
        uint32_t version = 0;
        EXPECT_EQ(archive->codeUInt32("version", &version), ZUtils::kSuccess);
        // The version passed on is the one read from the bytes, which lets the diagram decide
        // whether it accepts them. The result is returned unchecked because a refusal is what one
        // of the tests expects.
        return state->persist(archive.get(), version);
    }

    // The folder must stay declared before the path, since members are initialised in this order
    // and the path is built from the folder.
    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    // The diagram and the selection service are created from their class ids before SetUp runs,
    // which is why SetUp checks both before using them.
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram{ZStudio::kTimelineDiagramClass};
    ZUtils::Ptr<ZStudio::SelectionService> selection{ZStudio::kSelectionServiceClass};
};

TEST_F(DiagramInHost, ItsItemsFollowTheHostsSelection)
{
    // The items are looked up at each look: a rebuild the plan's own notices ask for
    // (delivered while the test waits) replaces them.
    auto selected = [this](const char* name) {
        ZUtils::Ptr<ZStudio::DiagramItem> item = itemOf(name);
        return item && item->isSelected();
    };
    ASSERT_TRUE(itemOf("first") && itemOf("second") && itemOf("show"));
    EXPECT_FALSE(selected("first"));
    ASSERT_EQ(selection->select(entryNamed("first")), ZUtils::kSuccess);
    // The item learns of the selection through posted messages, so the check waits for them
    // instead of reading the item right after select.
    EXPECT_TRUE(afterPosted([&] { return selected("first"); }));
    EXPECT_FALSE(selected("second"));
    ASSERT_EQ(selection->select(entryNamed("show")), ZUtils::kSuccess);
    // Selecting a second entry replaces the first instead of adding to it, so both halves are
    // required at the same moment.
    EXPECT_TRUE(afterPosted([&] { return selected("show") && !selected("first"); }));
    // An entry the diagram does not show has no item; a rebuilt diagram shows what the
    // host has selected.
    ZUtils::Ptr<ZStudio::DiagramItem> none;
    EXPECT_EQ(diagram->findItem(entryNamed("loose"), none.put()), ZUtils::kFailure);
    // The selection was made before this layout and is not repeated afterwards, so the new items
    // have to ask for it themselves. They are read without waiting.
    ASSERT_EQ(diagram->layout(), ZUtils::kSuccess);
    EXPECT_TRUE(itemOf("show")->isSelected());
    EXPECT_FALSE(itemOf("first")->isSelected());
}

// The texts of the menu's items that name a connector.
std::vector<std::string> connectorCommands(ZStudioHost::ContextMenuImpl& menu)
{
    // Other commands and empty places in the menu are passed over. The menu's order is kept,
    // because the caller compares the whole list.
    std::vector<std::string> texts;
    for (const auto& item : menu.items)
        if (item && item->text.find("Connector") != std::string::npos)
            texts.push_back(item->text);
    return texts;
}

TEST_F(DiagramInHost, AHandlesMenuOffersWhatItsConnectorAllows)
{
    ZUtils::Ptr<ZStudio::DiagramItem> first = itemOf("first");
    ASSERT_TRUE(first);
    // The tag's handle at 1 s, on the top edge of the element's box.
    ZMath::Box3f box;
    ASSERT_EQ(first->getItemBounds(&box), ZUtils::kSuccess);
    // Half a unit below the top of the box, close enough to the edge to meet the handles that lie
    // on it.
    const float edge = box.min.y + 0.5f;
    auto onTag = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    // The tag at 1 s lies at 1 x 25 = 25 units, so 25.5 is half a unit to its right and still on
    // the handle.
    ASSERT_EQ(first->addContextMenuItems(25.5f, edge, onTag.get()), ZUtils::kSuccess);
    EXPECT_EQ(connectorCommands(*onTag), (std::vector<std::string>{"Rename Connector cue", "Delete Connector cue"}));
    // The size is asserted first because the next lines index the menu directly. They also require
    // the connector's commands to stand at the very front, which the filtered list above would not
    // show.
    ASSERT_GE(onTag->items.size(), 2u);
    EXPECT_EQ(onTag->items[0]->command, ZShowPlan::kRenameConnectorCmdClass);
    EXPECT_EQ(onTag->items[1]->command, ZShowPlan::kRemoveConnectorCmdClass);
    // The start may be neither renamed nor removed; the box is no handle.
    for (const auto& point : {std::pair{0.5f, edge}, std::pair{12.0f, edge + 20.0f}}) {
        // The first point is half a unit from the start handle at 0. The second, at 12 units or
        // about 0.48 s and 20 below the edge, is inside the box and away from both handles. Each
        // gets a menu of its own, so nothing carries over.
        auto menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
        ASSERT_EQ(first->addContextMenuItems(point.first, point.second, menu.get()), ZUtils::kSuccess);
        EXPECT_TRUE(connectorCommands(*menu).empty()) << point.first;
    }
}

TEST_F(DiagramInHost, ATimeChangedThroughTheHostMovesTheItemAndUndoes)
{
    ASSERT_FLOAT_EQ(leftOf("first"), 0.0f);
    ZUtils::Ptr<ZShowPlan::TimeConnectorHandler> times(ZShowPlan::kTimeConnectorHandlerClass);
    ASSERT_TRUE(times);
    ZUtils::Ptr<ZShowPlan::TimeConnector> start = startOf(objectNamed("first").get());
    const Time later(3000000);
    ASSERT_EQ(times->changeTimeInEntry(entryNamed("first"), start.get(), &later), ZUtils::kSuccess);
    EXPECT_EQ(actions().stepCount(), 1u);
    // 3 s x 25 units = 75. The move reaches the item through posted messages, so it is awaited
    // here and again after undo and redo. Exact comparison works because 75 and 0 have exact float
    // values.
    EXPECT_TRUE(afterPosted([&] { return leftOf("first") == 75.0f; })) << leftOf("first");
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return leftOf("first") == 0.0f; })) << leftOf("first");
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return leftOf("first") == 75.0f; })) << leftOf("first");

    // Refused: no connector; nothing is recorded and nothing moves.
    EXPECT_EQ(times->changeTimeInEntry(entryNamed("first"), nullptr, &later), ZUtils::kInvalidData);
    // Undo and redo only walked over the one recorded step, so the count is still 1 and a refused
    // change must leave it there.
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_FLOAT_EQ(leftOf("first"), 75.0f);
}

TEST_F(DiagramInHost, TheSelectedElementIsDeletedAsOneStepThatUndoes)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
    ASSERT_TRUE(manager);
    // Nothing selected: nothing happens and nothing is recorded.
    ASSERT_EQ(manager->removeSelection(), ZUtils::kSuccess);
    EXPECT_EQ(actions().stepCount(), 0u);

    ASSERT_EQ(selection->select(entryNamed("second")), ZUtils::kSuccess);
    // The entry is held from before the removal, as it can no longer be found by name afterwards.
    // It serves to ask the diagram for an item that should be gone and to compare with the entry
    // that undo brings back.
    ZUtils::Ptr<ZStudio::Entry> second(entryNamed("second"));
    ASSERT_EQ(manager->removeSelection(), ZUtils::kSuccess);
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Delete timeline items");
    EXPECT_TRUE(afterPosted([&] { return diagram->getElementItemCount() == 2; }));
    // The host's delete command took the element out of the database.
    EXPECT_FALSE(entryNamed("second"));
    ZUtils::Ptr<ZStudio::DiagramItem> none;
    EXPECT_EQ(diagram->findItem(second.get(), none.put()), ZUtils::kFailure);

    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    // Undo must put back the very same entry, not an equal copy, so the pointers are compared.
    EXPECT_EQ(entryNamed("second"), second.get());
    EXPECT_TRUE(afterPosted([&] { return diagram->getElementItemCount() == 3; }));
    // The start at 1 s returned with the element: 1 x 25 = 25.
    EXPECT_FLOAT_EQ(leftOf("second"), 25.0f);
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return diagram->getElementItemCount() == 2; }));
}

TEST_F(DiagramInHost, ItsStateIsStoredAndRestoredAfterTheDatabaseIsOpenedAgain)
{
    ZUtils::Ptr<ZShowPlan::TimeConnectorHandler> times(ZShowPlan::kTimeConnectorHandlerClass);
    ASSERT_TRUE(times);
    const Time later(3000000);
    // The changed time lives in the database, while the expanded flag set next belongs to the
    // diagram's state. Both have to survive, each by its own way: the save and the stored bytes.
    ASSERT_EQ(times->changeTimeInEntry(entryNamed("first"), startOf(objectNamed("first").get()).get(), &later),
              ZUtils::kSuccess);
    ASSERT_EQ(diagram->setGroupExpanded(entryNamed("outer"), true), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Persistable> state;
    ASSERT_EQ(state.query(diagram.get()), ZUtils::kSuccess);
    ZUtils::UUID classId;
    uint32_t version = 0;
    ASSERT_EQ(state->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, ZStudio::kTimelineDiagramClass);
    EXPECT_EQ(version, 1u);
    // The bytes are taken while the diagram and its database are still alive; after that they are
    // all that remains of the diagram's state.
    ZUtils::Ptr<ZIO::DataStream> bytes = stored(state.get(), version);

    std::string problem;
    ASSERT_TRUE(entries().save(&problem)) << problem;
    actions().clear();
    // Both pointers lead to the same diagram, so both must be cleared before it can go, and that
    // happens before the database is closed.
    diagram = nullptr;
    state = nullptr;
    entries().close();
    ASSERT_TRUE(entries().open(mPath, &problem)) << problem;

    // The new diagram is made from the class id the old one reported, and setElementGroup is never
    // called on it: the group it shows can only come from the stored state.
    ZUtils::Ptr<ZStudio::TimelineDiagram> restored(classId);
    ZUtils::Ptr<ZStudio::Persistable> restoredState;
    ASSERT_TRUE(restored);
    ASSERT_EQ(restoredState.query(restored.get()), ZUtils::kSuccess);
    ASSERT_EQ(restore(bytes.get(), restoredState.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> group;
    ASSERT_EQ(restored->getElementGroup(group.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::ElementGroup> shownGroup;
    ASSERT_EQ(shownGroup.query(group.get()), ZUtils::kSuccess);
    // The group must be the object of the database opened just now, so it is compared with what a
    // fresh lookup by name gives.
    EXPECT_EQ(shownGroup.get(), objectNamed<ZShowPlan::ElementGroup>("show").get());
    EXPECT_EQ(restored->getElementItemCount(), 3u);
    EXPECT_FLOAT_EQ(leftOf("first", restored.get()), 75.0f);
    EXPECT_TRUE(restored->isGroupExpanded(entryNamed("outer")));
    // "show" was never expanded, so the flags must be restored group by group and not for all at
    // once.
    EXPECT_FALSE(restored->isGroupExpanded(entryNamed("show")));
}

TEST_F(DiagramInHost, AGroupsKeptFlagGoesWithItsEntry)
{
    ZUtils::Ptr<ZStudio::Entry> outer = entryNamed("outer");
    ASSERT_EQ(diagram->setGroupExpanded(outer.get(), true), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(manager && messages);
    // The host lists the entry again (appeared): the flag stays; it goes: the flag goes.
    for (const int32_t flags : {int32_t(ZStudio::kEntryAppearedFlag), 0}) {
        // Each round sends a new message. The appeared round has to come first, since the second
        // round takes away the flag it checks.
        ZMessage::CMessage listed;
        ASSERT_TRUE(listed);
        listed->setType(ZStudio::kEntryListedMessage);
        listed->addObjectField(ZStudio::kEntryField, outer.get());
        listed->addIntField(ZStudio::kFlagsField, flags);
        // The message names the entry manager as its sender, as if the host had listed the entry.
        // The entry itself stays in the database; only the flags value of 0 says it is gone. The
        // result is read straight after send, without waiting.
        ASSERT_EQ(messages->send(manager.get(), nullptr, listed.get()), ZUtils::kSuccess);
        EXPECT_EQ(diagram->isGroupExpanded(outer.get()), flags != 0) << flags;
    }
}

TEST_F(DiagramInHost, StateOfANewerVersionIsRefusedAndChangesNothing)
{
    ZUtils::Ptr<ZStudio::Persistable> state;
    ASSERT_EQ(state.query(diagram.get()), ZUtils::kSuccess);
    // Only the number in front says 2; the content is what version 1 writes, so the refusal rests
    // on the version alone.
    ZUtils::Ptr<ZIO::DataStream> bytes = stored(state.get(), 2);
    ZUtils::Ptr<ZStudio::TimelineDiagram> other(ZStudio::kTimelineDiagramClass);
    ZUtils::Ptr<ZStudio::Persistable> otherState;
    ASSERT_EQ(otherState.query(other.get()), ZUtils::kSuccess);
    // The recorder has to exist before restore runs, or the refusal's message would be missed.
    ZTest::LogRecorder log;
    EXPECT_EQ(restore(bytes.get(), otherState.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot restore TimelineDiagram data from version 2 - expected version 1 or less"), 1u);
    ZUtils::Ptr<ZUtils::Unknown> group;
    ASSERT_EQ(other->getElementGroup(group.put()), ZUtils::kSuccess);
    // Asking for the group succeeds even when there is none. The bytes come from a diagram that
    // shows "show", so a group here would mean that part of the refused state was taken over.
    EXPECT_FALSE(group);
}

} // namespace
