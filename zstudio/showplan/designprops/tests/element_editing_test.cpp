// Structural edits of a plan stored in an XML database and opened by the editor host:
// each edit is one named step of the host's undo history, the plan reads back as before
// after undo and as edited after redo, and a refused edit changes nothing.
//
// The plan: "show" holds "outer" and "b"; "outer" holds "inner" and carries the tag
// "cue"; the plan carries the tag "mark"; "inner" holds "a", which ends at 10 s; the connection "link" leads from a's end to b's start.
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "PlanEditFixture.h"
#include "PlanFixture.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zstore/Database.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZShowPlan::Connector;
using ZShowPlan::Element;
using ZShowPlan::ElementGroup;
using PlanTest::command;
using PlanTest::contextWith;
using PlanTest::createStored;
using PlanTest::entryNamed;
using PlanTest::connectionNames;
using PlanTest::nameOf;
using PlanTest::objectNamed;
using PlanTest::timeConnectorOf;
using PlanTest::timeOf;

// Gives an empty pointer for a null element, so a test can chain it onto a lookup by name; callers
// that dereference the result rely on the element and the point being there.
ZUtils::Ptr<Connector> connectorOf(Element* element, uint32_t pointId)
{
    ZUtils::Ptr<Connector> connector;
    if (element)
        element->getConnector(pointId, connector.put());
    return connector;
}

// Builds the plan from the inside of an open database. The assertions leave the function at the
// first failure, so later lines can use the objects without checking them again.
void storePlan(ZStore::Database* database)
{
    auto plan = createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    auto outer = createStored<ElementGroup>(database, "outer", ZShowPlan::CTimelineGroup::kCLSID);
    auto inner = createStored<ElementGroup>(database, "inner", ZShowPlan::CTimelineGroup::kCLSID);
    auto a = createStored<Element>(database, "a", ZShowPlan::CJunctionElement::kCLSID);
    auto b = createStored<Element>(database, "b", ZShowPlan::CJunctionElement::kCLSID);
    auto link = createStored<ZShowPlan::TimeConnection>(database, "link", ZShowPlan::CTimeConnection::kCLSID);
    ASSERT_TRUE(plan && outer && inner && a && b && link);
    ASSERT_EQ(plan->addChild(outer.get()), ZUtils::kSuccess);
    ASSERT_EQ(plan->addChild(b.get()), ZUtils::kSuccess);
    ASSERT_EQ(outer->addChild(inner.get()), ZUtils::kSuccess);
    ASSERT_EQ(inner->addChild(a.get()), ZUtils::kSuccess);
    // The same two pointers serve for both tags, first of "outer" and then of "show". Each tag is
    // the first one its element gets and so receives point id 1000, the id by which the tests
    // address it.
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ASSERT_EQ(taggable.query(outer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> cue;
    ASSERT_EQ(taggable->addTag("cue", ZShowPlan::kNoPoint, ZShowPlan::Time(0), cue.put()), ZUtils::kSuccess);
    ASSERT_EQ(taggable.query(plan.get()), ZUtils::kSuccess);
    ASSERT_EQ(taggable->addTag("mark", ZShowPlan::kNoPoint, ZShowPlan::Time(0), cue.put()), ZUtils::kSuccess);
    // The last argument is the side of the connection: 0 is the end it leads from and 1 the end it
    // leads to.
    ASSERT_EQ(connectorOf(a.get(), ZShowPlan::kEndPoint)->addConnection(link.get(), 0), ZUtils::kSuccess);
    ASSERT_EQ(connectorOf(b.get(), ZShowPlan::kStartPoint)->addConnection(link.get(), 1), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> aEnd;
    // Times are whole microseconds, so 10000000 is 10 s. This is the one time set after the
    // elements are joined, and the end of "show" is later found at the same 10 s.
    ASSERT_EQ(aEnd.query(connectorOf(a.get(), ZShowPlan::kEndPoint).get()), ZUtils::kSuccess);
    ASSERT_EQ(aEnd->setTime(ZShowPlan::Time(10000000), true), ZUtils::kSuccess);
    aEnd = nullptr;
}

void writePlan(const std::string& path)
{
    PlanTest::writeDatabase(path, storePlan);
}

// The plan as text: per element the members of a group, its connectors with their
// names and the names of the connections attached to each.
std::string describe()
{
    // The walk stops at the first element that is gone, so the text then ends in "... missing" and
    // says nothing of the elements after it. A test that deletes an element has to check the later
    // ones by itself.
    std::string text;
    for (const char* name : {"show", "outer", "inner", "a", "b"}) {
        ZUtils::Ptr<Element> element = objectNamed(name);
        if (!element)
            return text + name + " missing";
        text += name;
        ZUtils::Ptr<ElementGroup> group;
        // A junction is no group, so the query fails and no brackets are written; an empty group
        // still gets its "[]", which tells the two apart.
        if (ZUtils::succeeded(group.query(element.get())) && group) {
            text += "[";
            for (uint32_t i = 0; i < group->getChildCount(); ++i) {
                ZUtils::Ptr<Element> child;
                group->getChild(i, child.put());
                text += (i ? " " : "") + nameOf(child.get());
            }
            text += "]";
        }
        text += ":";
        // A connector is written as id=name followed directly by its connections, as in
        // "1=end<link>". Times are left out, so a test that moves a connector must compare the
        // times separately.
        for (const ZUtils::Ptr<Connector>& connector : ZShowPlan::connectorsOf(element.get()))
            text += std::string(" ") + std::to_string(connector->getPointId()) + "=" + connector->getName() +
                    connectionNames(connector.get());
        text += "\n";
    }
    return text;
}

// Asks for the handler anew at each call; as the class is shared, the calls reach the same object
// and no test needs to keep it.
ZUtils::Ptr<ZShowPlan::ElementHandler> service()
{
    return ZUtils::Ptr<ZShowPlan::ElementHandler>(ZShowPlan::kElementHandlerClass);
}

// The members stand in the order in which they were added, so a comparison with this text also
// catches an element put back at the wrong place.
constexpr const char* kOriginal = "show[outer b]: 0=start 1=end 1000=mark\n"
                                  "outer[inner]: 0=start 1=end 1000=cue\n"
                                  "inner[a]: 0=start 1=end\n"
                                  "a: 0=start 1=end<link>\n"
                                  "b: 0=start<link> 1=end\n";

class ElementEditing : public PlanTest::PlanEditTest {
protected:
    ElementEditing() : PlanEditTest(writePlan, describe) {}

    void SetUp() override
    {
        // The base opens the database and takes the description that is compared below, so it has
        // to run first; if it fails, the test must not go on with a plan that is not open.
        ASSERT_NO_FATAL_FAILURE(PlanEditTest::SetUp());
        // Later checks compare with mOriginal. Pinning it to the written text keeps a plan that
        // was stored or read wrongly from being taken as the state to return to.
        ASSERT_EQ(mOriginal, kOriginal);
    }
};

TEST_F(ElementEditing, ReparentIsOneStepAndUndoes)
{
    // The moved element goes to the end of its new group, after "outer" and "b".
    ASSERT_EQ(service()->reparent(entryNamed("a"), entryNamed("show")), ZUtils::kSuccess);
    EXPECT_NE(describe().find("show[outer b a]"), std::string::npos);
    expectOneStep("Reparent Element");
}

TEST_F(ElementEditing, ReparentIntoItsOwnGroupOrInsideItselfRecordsNothing)
{
    // A move to the group the element is in already counts as done, not as an error, but must
    // leave no empty step in the history. The cases after it are refused: a group put into its own
    // descendant or into itself would form a cycle, "b" is a junction and cannot hold members, and
    // a null entry names no element.
    EXPECT_EQ(service()->reparent(entryNamed("a"), entryNamed("inner")), ZUtils::kSuccess);
    EXPECT_EQ(service()->reparent(entryNamed("outer"), entryNamed("inner")), ZUtils::kInvalidData);
    EXPECT_EQ(service()->reparent(entryNamed("outer"), entryNamed("outer")), ZUtils::kInvalidData);
    EXPECT_EQ(service()->reparent(entryNamed("a"), entryNamed("b")), ZUtils::kInvalidData);
    EXPECT_EQ(service()->reparent(nullptr, entryNamed("show")), ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST_F(ElementEditing, UngroupMovesIntoTheOuterGroup)
{
    // "a" goes up by one level, from "inner" to "outer", and not straight to the plan; it is
    // placed after the group it left.
    ASSERT_EQ(service()->ungroup(entryNamed("a")), ZUtils::kSuccess);
    EXPECT_NE(describe().find("outer[inner a]"), std::string::npos);
    expectOneStep("Remove from Group");
}

TEST_F(ElementEditing, UngroupOfAnElementOfTheTopGroupRecordsNothing)
{
    // "b" is a direct member of the plan and has no further group to go to. That is answered with
    // success, as there is nothing to do.
    EXPECT_EQ(service()->ungroup(entryNamed("b")), ZUtils::kSuccess);
    expectNothingChanged();
}

TEST_F(ElementEditing, DeleteTakesMembersAndConnectionsFirst)
{
    ASSERT_EQ(service()->deleteElement(entryNamed("inner")), ZUtils::kSuccess);
    // The member "a", the connection at its end and the group were deleted; the
    // connection no longer joins b.
    for (const char* name : {"inner", "a", "link"})
        EXPECT_FALSE(entryNamed(name)) << name;
    EXPECT_EQ(describe(), "show[outer b]: 0=start 1=end 1000=mark\n"
                          "outer[]: 0=start 1=end 1000=cue\n"
                          "inner missing");
    // The description above broke off at "inner", so the connector of "b" is looked at directly to
    // see that no link to the deleted connection stays behind.
    EXPECT_EQ(connectionNames(connectorOf(objectNamed("b").get(), ZShowPlan::kStartPoint).get()), "");
    expectOneStep("Delete element: inner");
}

// The host's deletion tells the plan's editor that the element goes; the element has
// left its group by then and is not taken out a second time. Undo puts it back where it
// stood among the group's members.
TEST_F(ElementEditing, DeleteTakesTheElementOutOfItsGroupOnceAndUndoPutsItBackInPlace)
{
    struct Case {
        const char* element;
        const char* changed;
    };
    // The cases cover the first and the last member of the plan and the sole member of a nested
    // group. Deleting "outer" also takes "inner" and "a" with it, so its undo has to bring back a
    // whole branch.
    for (const Case& c : {Case{"outer", "show[b]"}, Case{"b", "show[outer]"}, Case{"a", "inner[]"}}) {
        SCOPED_TRACE(c.element);
        // Created anew for each element, so that an error logged during one deletion or its undo
        // is reported under that element's trace.
        ZTest::LogRecorder log;
        auto remove = contextWith({{ZShowPlan::kElementArg, entryNamed(c.element)}});
        ASSERT_EQ(command(ZShowPlan::kRemoveElementCmdClass)->execute(remove.get()), ZUtils::kSuccess);
        EXPECT_NE(describe().find(c.changed), std::string::npos) << describe();
        expectOneStep(("Delete element: " + std::string(c.element)).c_str());
        // The step check leaves the plan in its edited state, so this undo restores it for the
        // next element. Clearing the history below then lets the next check count a single step
        // again.
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
        EXPECT_EQ(log.matching("Raising error"), "");
        actions().clear();
    }
}

TEST_F(ElementEditing, DeletingThePlanItselfIsRefusedAndChangesNothing)
{
    EXPECT_EQ(service()->deleteElement(entryNamed("show")), ZUtils::kFailure);
    expectNothingChanged();
}

TEST_F(ElementEditing, RemoveConnectorIsOneStep)
{
    // Point 1000 is the tag "cue". The text searched for has a line break right after "1=end", so
    // it is found only if nothing follows the end connector.
    ASSERT_EQ(service()->removeConnector(connectorOf(objectNamed("outer").get(), 1000).get()), ZUtils::kSuccess);
    EXPECT_NE(describe().find("outer[inner]: 0=start 1=end\n"), std::string::npos);
    expectOneStep("Remove Connector");
}

TEST_F(ElementEditing, RemovingAFixedConnectorIsRefused)
{
    // Start and end belong to the element itself, unlike an added tag, so they cannot be taken
    // away, even where a connection hangs on one as it does here.
    EXPECT_EQ(service()->removeConnector(connectorOf(objectNamed("a").get(), ZShowPlan::kEndPoint).get()),
              ZUtils::kInvalidData);
    EXPECT_EQ(service()->removeConnector(nullptr), ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST_F(ElementEditing, RenameGivesAUniqueNameAsOneStep)
{
    // "outer" has a fixed connector "end" already, so the tag cannot take that name and gets the
    // first free number behind it, "end1". The call still succeeds.
    ASSERT_EQ(service()->renameConnector(connectorOf(objectNamed("outer").get(), 1000).get(), "end"), ZUtils::kSuccess);
    EXPECT_NE(describe().find("1000=end1"), std::string::npos);
    expectOneStep("Rename connector");
}

TEST_F(ElementEditing, RenameToTheSameNameOrOfAFixedConnectorRecordsNothing)
{
    EXPECT_EQ(service()->renameConnector(connectorOf(objectNamed("outer").get(), 1000).get(), "cue"), ZUtils::kSuccess);
    // The start connector cannot be renamed: the failure is answered, not shown as done.
    EXPECT_TRUE(ZUtils::failed(
        service()->renameConnector(connectorOf(objectNamed("a").get(), ZShowPlan::kStartPoint).get(), "go")));
    expectNothingChanged();
}

TEST_F(ElementEditing, RenameWithoutANameAsksAndCancellingChangesNothing)
{
    // The rename blocks in a modal dialog until it is closed. The timer therefore has to be set
    // before the call; it fires inside the dialog's own event loop and cancels it from there.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(service()->renameConnector(connectorOf(objectNamed("outer").get(), 1000).get(), nullptr),
              ZUtils::kFailure);
    expectNothingChanged();
}

TEST_F(ElementEditing, UniqueConnectorNames)
{
    struct Case {
        const char* base;
        const char* expected;
    };
    ZUtils::Ptr<Element> outer = objectNamed("outer");
    // After this rename "outer" has the names "start", "end" and "end1". So "end" leads on to
    // "end2", "start" to "start1", and "cue", which the tag gave up, is free and comes back
    // unchanged. An empty or null base falls back to "NewTag".
    ASSERT_EQ(service()->renameConnector(connectorOf(outer.get(), 1000).get(), "end"), ZUtils::kSuccess);
    for (const Case& c : {Case{"end", "end2"}, Case{"start", "start1"}, Case{"", "NewTag"}, Case{nullptr, "NewTag"},
                          Case{"cue", "cue"}})
        EXPECT_STREQ(service()->makeUniqueConnectorName(outer.get(), c.base).utf8(), c.expected)
            << (c.base ? c.base : "null");
    EXPECT_STREQ(service()->makeUniqueConnectorName(nullptr, "x").utf8(), "");
}

TEST_F(ElementEditing, AnEditSavedReadsBackFromTheDatabase)
{
    ASSERT_EQ(service()->reparent(entryNamed("a"), entryNamed("show")), ZUtils::kSuccess);
    ASSERT_EQ(service()->renameConnector(connectorOf(objectNamed("outer").get(), 1000).get(), "go"), ZUtils::kSuccess);
    // The description is taken before saving and serves as the expected text, so the comparison
    // covers both edits and everything they should have left alone.
    const std::string edited = describe();
    std::string problem;
    ASSERT_TRUE(entries().save(&problem)) << problem;
    // The history is emptied before the database is closed, so that no step for the closed plan is
    // left when it is opened again. The text read afterwards then comes from the file.
    actions().clear();
    entries().close();
    ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
    EXPECT_EQ(describe(), edited);
}

TEST_F(ElementEditing, CommandsRunTheServiceFromTheirContext)
{
    // The element given as its object, the group as its entry.
    auto reparent =
        contextWith({{ZShowPlan::kElementArg, objectNamed("a").get()}, {ZShowPlan::kGroupArg, entryNamed("show")}});
    ASSERT_EQ(command(ZShowPlan::kReparentCmdClass)->execute(reparent.get()), ZUtils::kSuccess);
    EXPECT_NE(describe().find("show[outer b a]"), std::string::npos);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);

    // The context carries objects, so the new name is wrapped in a text value and not passed as a
    // plain string.
    ZUtils::Ptr<ZStudio::TextValue> name(ZStudio::kTextValueClass);
    ASSERT_TRUE(name);
    name->setText("go");
    auto rename =
        contextWith({{ZShowPlan::kElementArg, objectNamed("outer").get()}, {ZShowPlan::kNameArg, name.get()}});
    // Here the connector is addressed by its element and point id; the removal further down is
    // given the connector itself. The commands have to accept both ways.
    rename->addIntField(ZShowPlan::kPointArg, 1000);
    ASSERT_EQ(command(ZShowPlan::kRenameConnectorCmdClass)->execute(rename.get()), ZUtils::kSuccess);
    EXPECT_NE(describe().find("1000=go"), std::string::npos);

    auto remove = contextWith({{ZShowPlan::kConnectorArg, connectorOf(objectNamed("outer").get(), 1000).get()}});
    ASSERT_EQ(command(ZShowPlan::kRemoveConnectorCmdClass)->execute(remove.get()), ZUtils::kSuccess);
    auto ungroup = contextWith({{ZShowPlan::kElementArg, entryNamed("a")}});
    ASSERT_EQ(command(ZShowPlan::kUngroupCmdClass)->execute(ungroup.get()), ZUtils::kSuccess);
    // The undone reparent step gave way to the three new ones.
    EXPECT_EQ(actions().stepCount(), 3u);
    // The steps are undone from the newest to the oldest: the ungrouping, the removal and the
    // rename. The tag has to come back before its old name can be restored.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describe(), mOriginal);
}

TEST_F(ElementEditing, CommandsWithoutWhatTheyNeedAreRefused)
{
    // The element alone does not say which connector is meant, and a point id of -1 counts as none
    // given.
    auto noPoint = contextWith({{ZShowPlan::kElementArg, objectNamed("outer").get()}});
    noPoint->addIntField(ZShowPlan::kPointArg, -1);
    EXPECT_EQ(command(ZShowPlan::kRemoveConnectorCmdClass)->execute(noPoint.get()), ZUtils::kInvalidData);
    auto noGroup = contextWith({{ZShowPlan::kElementArg, entryNamed("a")}});
    EXPECT_EQ(command(ZShowPlan::kReparentCmdClass)->execute(noGroup.get()), ZUtils::kInvalidData);
    // A command called with no context at all has to answer with an error as well, and not read
    // from it.
    EXPECT_EQ(command(ZShowPlan::kRemoveElementCmdClass)->execute(nullptr), ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST(ElementRegistration, ServicesAreSharedAndActionsNew)
{
    // Both temporary pointers live until the comparison is done, so equal addresses mean one
    // shared object and not memory that was used again. The two actions below are held in
    // variables for the same reason: different addresses then prove two objects.
    EXPECT_EQ(service().get(), service().get());
    EXPECT_EQ(command(ZShowPlan::kRemoveElementCmdClass).get(), command(ZShowPlan::kRemoveElementCmdClass).get());
    ZUtils::Ptr<ZStudio::Action> first(ZShowPlan::kRenameCtorActionClass);
    ZUtils::Ptr<ZStudio::Action> second(ZShowPlan::kRenameCtorActionClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // An empty action finds nothing to change.
    EXPECT_EQ(first->redo(), ZUtils::kFailure);
    ZUtils::Ptr<ZStudio::Action> withOuter;
    // Creating the service as part of another object is refused, with the result pointer left
    // empty.
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZShowPlan::kElementHandlerClass, first.get(), ZStudio::Action::kIID,
                                              withOuter.putVoid()),
              ZUtils::resultCode(0x80040110));
    EXPECT_FALSE(withOuter);
}

// Moving time connectors: through the change-time command as the diagram and the
// editor dialogs do.
ZUtils::Result moveTo(const char* element, uint32_t pointId, float seconds)
{
    // Only the connector and the seconds are put into the context; the command turns the seconds
    // into plan time itself, so the tests see its rounding and clamping too.
    auto context = contextWith({{ZShowPlan::kTimeConnectorArg, timeConnectorOf(element, pointId).get()}});
    context->addFloatField(ZShowPlan::kTimeSecondsArg, seconds);
    return command(ZShowPlan::kChangeTimeCmdClass)->execute(context.get());
}

TEST_F(ElementEditing, AMovedTagIsClampedToItsElementAndUndoes)
{
    ASSERT_EQ(timeOf("show", ZShowPlan::kEndPoint), 10000000);
    // The tag's first time is read and not assumed, for the comparison after the four undos.
    const int64_t start = timeOf("show", ZShowPlan::kStartPoint);
    ASSERT_EQ(moveTo("show", 1000, 4.5f), ZUtils::kSuccess);
    EXPECT_EQ(timeOf("show", 1000), 4500000);
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Change Connector time: show:mark");
    // 25 s lies beyond the plan's end at 10 s, so the tag stops there; the call succeeds and is a
    // step of its own.
    ASSERT_EQ(moveTo("show", 1000, 25.0f), ZUtils::kSuccess);
    EXPECT_EQ(timeOf("show", 1000), 10000000);
    // Negative seconds are the unset time, which the end bounds.
    ASSERT_EQ(moveTo("show", 1000, 4.0f), ZUtils::kSuccess);
    ASSERT_EQ(moveTo("show", 1000, -1.0f), ZUtils::kSuccess);
    EXPECT_EQ(timeOf("show", 1000), 10000000);
    // The move to 4 s in between matters: the tag stood at 10 s already, and clamping the unset
    // time to 10 s again would have changed nothing and recorded no step.
    EXPECT_EQ(actions().stepCount(), 4u);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(timeOf("show", 1000), start);
}

TEST_F(ElementEditing, MovingToTheCurrentTimeRecordsNothing)
{
    // The current time is read from the plan and turned into seconds, so the test does not depend
    // on where "b" ends.
    const int64_t end = timeOf("b", ZShowPlan::kEndPoint);
    ASSERT_EQ(moveTo("b", ZShowPlan::kEndPoint, static_cast<float>(end / 1000000.0)), ZUtils::kSuccess);
    EXPECT_EQ(actions().stepCount(), 0u);
}

TEST_F(ElementEditing, DragsOfOneConnectorInOneBracketAreOneStep)
{
    // While a nonzero bracket is set, moves of the same connector join into one step, as during a
    // drag with the mouse. Going back to 0 ends it, so that later edits become steps of their own.
    actions().changeBracket(1);
    for (float seconds : {1.0f, 2.0f, 3.0f})
        ASSERT_EQ(moveTo("show", 1000, seconds), ZUtils::kSuccess);
    actions().changeBracket(0);
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_EQ(timeOf("show", 1000), 3000000);
    // One undo has to go back past all three moves to the time before the first, not to 2 s.
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describe(), mOriginal);
    // The description shows no times, so the tag is compared with the plan's start, where it was
    // before the drag.
    EXPECT_EQ(timeOf("show", 1000), timeOf("show", ZShowPlan::kStartPoint));
}

TEST_F(ElementEditing, ChangeTimeWithoutTimeOrConnectorIsRefused)
{
    auto noTime = contextWith({{ZShowPlan::kTimeConnectorArg, timeConnectorOf("show", 1000).get()}});
    EXPECT_EQ(command(ZShowPlan::kChangeTimeCmdClass)->execute(noTime.get()), ZUtils::kInvalidData);
    // This time the seconds are there, but the element comes without a point id, so the command
    // cannot tell which of its connectors to move.
    auto noConnector = contextWith({{ZShowPlan::kTimeElementArg, objectNamed("show").get()}});
    noConnector->addFloatField(ZShowPlan::kTimeSecondsArg, 1.0f);
    EXPECT_EQ(command(ZShowPlan::kChangeTimeCmdClass)->execute(noConnector.get()), ZUtils::kInvalidData);
    EXPECT_EQ(actions().stepCount(), 0u);
}

TEST(PlanTimeFromSeconds, UnsetAndSaturation)
{
    struct Case {
        float seconds;
        int64_t expected;
    };
    // 1.5 s becomes 1500000 microseconds. 1e30 s would be 1e36, far beyond a 64-bit integer, so it
    // has to be limited before the conversion, whose result would otherwise be undefined. Zero is
    // a real time and must not be taken as unset.
    for (const Case& c : {Case{-0.5f, ZShowPlan::Time::kUnsetValue}, Case{1.5f, 1500000}, Case{0.0f, 0},
                          Case{1e30f, ZShowPlan::Time::kNoUpperLimitValue}})
        EXPECT_EQ(ZShowPlan::planTimeFromSeconds(c.seconds).value(), c.expected) << c.seconds;
}

} // namespace
