// Connections, time elements, groups, tags and time connections of a plan stored in
// an XML database and opened by the editor host, changed through the plug-in's
// services and commands: each change is one named step of the host's undo history,
// the plan reads back as before after undo and as changed after redo, and a refused
// change records nothing. The context menus and referenced objects of the pages'
// descriptions are read through the host's menu.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MenuFixture.h"
#include "PlanEditFixture.h"
#include "PlanFixture.h"
#include "zscene/Node.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/ElementGroupHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using PlanTest::command;
using PlanTest::contextWith;
using PlanTest::entryNamed;
using PlanTest::connectionNames;
using PlanTest::menuOf;
using PlanTest::runMenuEntry;
using PlanTest::nameOf;
using PlanTest::objectNamed;
using PlanTest::timeOf;
using ZShowPlan::Connector;
using ZShowPlan::Element;
using ZShowPlan::ElementGroup;
using ZShowPlan::kEndPoint;
using ZShowPlan::kStartPoint;

// The answer is empty when no element of that name is found, because getConnector is then not
// reached. A misspelt name therefore reaches the caller as a null connector, and not as a failure
// here.
ZUtils::Ptr<Connector> connectorOf(const char* element, uint32_t pointId)
{
    ZUtils::Ptr<Connector> connector;
    if (ZUtils::Ptr<Element> object = objectNamed(element))
        object->getConnector(pointId, connector.put());
    return connector;
}

// The plan as text: per element its members (by name: undo puts a member back at the
// end of its group), its connectors with their names and times in milliseconds and
// the connections attached to each; then per connection its duration in milliseconds.
std::string describeEntries()
{
    std::string text;
    for (const auto& entry : ZStudioHost::hostEntries()->entries()) {
        // An entry is asked for both interfaces, since the plan's database also holds entries that
        // are neither, such as the node "lamp". Those are passed over, so a change to a scene node
        // does not show in this text or in comparisons with mOriginal.
        ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(entry.get());
        ZUtils::Ptr<ZShowPlan::TimeConnection> connection =
            ZStudio::entryObject<ZShowPlan::TimeConnection>(entry.get());
        if (connection) {
            // A plan time counts microseconds, so the division by 1000 drops anything below a
            // millisecond: 2000000 prints as 2000, but 1 prints as 0. Tests that care about single
            // microseconds read the value itself.
            ZShowPlan::Time duration(0);
            connection->getDuration(&duration);
            text += std::string(entry->getName()) + " " +
                    (duration.isSet() ? std::to_string(duration.value() / 1000) : "unset") + "\n";
            continue;
        }
        if (!element)
            continue;
        text += entry->getName();
        ZUtils::Ptr<ElementGroup> group;
        // An element that is not a group fails this query and gets no brackets, while an empty
        // group prints "[]". That difference lets a test tell an emptied group, "outer[]", from a
        // plain element.
        if (ZUtils::succeeded(group.query(element.get())) && group) {
            // The set sorts the names, so the order of the children does not matter to a
            // comparison: "show" reads "[b fade outer]" whatever the order it holds them in. Two
            // children of the same name would show as one.
            std::set<std::string> members;
            for (uint32_t i = 0; i < group->getChildCount(); ++i) {
                ZUtils::Ptr<Element> child;
                group->getChild(i, child.put());
                members.insert(nameOf(child.get()));
            }
            text += "[";
            // The space goes before each name but the first. Comparing with the first name is
            // enough to find it, because a set holds no name twice.
            for (const std::string& member : members)
                text += (member == *members.begin() ? "" : " ") + member;
            text += "]";
        }
        text += ":";
        for (const ZUtils::Ptr<ZShowPlan::Connector>& connector : ZShowPlan::connectorsOf(element.get())) {
            ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
            // The time starts as unset, so a connector that is not a TimeConnector prints "@unset"
            // and not a time left over from the connector before it.
            ZShowPlan::Time time = ZShowPlan::Time::unset();
            if (ZUtils::succeeded(timed.query(connector.get())))
                timed->getTime(&time);
            // The names of attached connections follow the time without a space, as in
            // "1=end@10000<link>". Tests rely on this: "b: 0=start@10000 1=end" can be found only
            // once nothing is attached to b's start.
            text += " " + std::to_string(connector->getPointId()) + "=" + connector->getName() + "@" +
                    (time.isSet() ? std::to_string(time.value() / 1000) : "unset") + connectionNames(connector.get());
        }
        text += "\n";
    }
    return text;
}

// Callers that pass listOf(...).get() straight into contextWith let this Ptr go at the end of that
// statement. The command runs in a later statement, so it depends on the context holding its own
// reference to the list.
ZUtils::Ptr<ZStudio::ObjectList> listOf(std::initializer_list<const char*> names)
{
    ZUtils::Ptr<ZStudio::ObjectList> list(ZStudio::kObjectListClass);
    for (const char* name : names)
        list->add(entryNamed(name), 1);
    return list;
}

// The class id picks the object and S only the interface it is used through. The compiler cannot
// check that the two belong together, so a wrong pair shows up only when the test runs.
template <class S>
ZUtils::Ptr<S> service(const ZUtils::UUID& clsid)
{
    return ZUtils::Ptr<S>(clsid);
}

// The base class is given describeEntries as its way to put the plan into words, and mOriginal
// holds that text for the plan as written. What describeEntries leaves out, such as times below a
// millisecond, is therefore not covered when a test compares the two.
class PlanStructure : public PlanTest::PlanEditTest {
protected:
    PlanStructure() : PlanEditTest(PlanTest::writePlan, describeEntries) {}
};

// The other tests build on these values. "link" runs from the end of a to the start of b, both at
// 10 s, so it lasts 0; "spare" is attached to nothing; and "show" already has a tag with id 1000,
// so its next tag gets 1001 while the first one on "fade" gets 1000.
TEST_F(PlanStructure, ThePlanAsWritten)
{
    EXPECT_EQ(mOriginal, "show[b fade outer]: 0=start@0 1=end@10000 1000=mark@0\n"
                         "outer[a]: 0=start@5000 1=end@10000\n"
                         "a: 0=start@5000 1=end@10000<link>\n"
                         "b: 0=start@10000<link> 1=end@10000\n"
                         "fade: 0=start@0 1=end@2000\n"
                         "link 0\n"
                         "spare 0\n"
                         "hider: 0=start@0 1=end@0\n");
}

// Connections.

TEST_F(PlanStructure, AConnectorsConnectionsAreListedWithTheEndItHolds)
{
    struct Case {
        const char* element;
        uint32_t pointId;
        uint32_t end; // the point of "link" the connector is
    };
    auto link = objectNamed<ZShowPlan::Connection>("link");
    // The end is the connection's own point number, not the connector's: the connector with id
    // kEndPoint on a is point 0 of "link", where it starts, and kStartPoint on b is point 1, where
    // it arrives.
    for (const Case& c : {Case{"a", kEndPoint, 0}, Case{"b", kStartPoint, 1}}) {
        SCOPED_TRACE(c.element);
        const std::vector<ZShowPlan::HeldConnection> held =
            ZShowPlan::connectionsOf(connectorOf(c.element, c.pointId).get());
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].connection.get(), link.get());
        EXPECT_EQ(held[0].end, c.end);
    }
    EXPECT_TRUE(ZShowPlan::connectionsOf(connectorOf("fade", kStartPoint).get()).empty());
    // A null connector is answered with an empty list, so a caller may pass on the result of a
    // failed lookup without testing it first.
    EXPECT_TRUE(ZShowPlan::connectionsOf(nullptr).empty());
}

TEST_F(PlanStructure, MovingAPointIsADisconnectAndAConnectInOneStep)
{
    auto connections = service<ZShowPlan::ConnectionHandler>(ZShowPlan::kConnectionHandlerClass);
    // Point 1 of "link" is held by b's start and goes to the start of "fade". The two searches
    // below check both halves: the new connector names the connection and the old one no longer
    // does. Neither start moves in time, b's staying at 10000 and that of "fade" at 0.
    ASSERT_EQ(connections->changeConnection(objectNamed<ZShowPlan::Connection>("link").get(), 1,
                                            connectorOf("fade", kStartPoint).get()),
              ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("fade: 0=start@0<link>"), std::string::npos) << describeEntries();
    EXPECT_NE(describeEntries().find("b: 0=start@10000 1=end"), std::string::npos) << describeEntries();
    expectOneStep("Change connection");
}

TEST_F(PlanStructure, AttachingAFreePointIsOneConnect)
{
    // The connection is given here as its entry and the new element as the object itself; the test
    // that removes a connection passes the connection as an object under the same argument. The
    // target connector is named by its element together with an id, not passed directly.
    auto change = contextWith(
        {{ZShowPlan::kConnectionArg, entryNamed("spare")}, {ZShowPlan::kNewElementArg, objectNamed("fade").get()}});
    // Point 0 of "spare" is free, so there is nothing to disconnect first. The step still bears
    // the same name as a move from one connector to another.
    change->addIntField(ZShowPlan::kConnectionPointArg, 0);
    change->addIntField(ZShowPlan::kNewConnectorIdArg, static_cast<int32_t>(kEndPoint));
    ASSERT_EQ(command(ZShowPlan::kChangePointCmdClass)->execute(change.get()), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("1=end@2000<spare>"), std::string::npos) << describeEntries();
    expectOneStep("Change connection");
}

TEST_F(PlanStructure, ChangePointWithoutAConnectorIsRefused)
{
    auto change = contextWith(
        {{ZShowPlan::kConnectionArg, entryNamed("link")}, {ZShowPlan::kNewElementArg, objectNamed("fade").get()}});
    change->addIntField(ZShowPlan::kConnectionPointArg, 1);
    // The element is valid, but -1 as connector id names none of its connectors. The command must
    // refuse this, and not take it as a wish to detach point 1, or "link" would lose its hold on
    // b.
    change->addIntField(ZShowPlan::kNewConnectorIdArg, -1);
    EXPECT_EQ(command(ZShowPlan::kChangePointCmdClass)->execute(change.get()), ZUtils::kInvalidData);
    auto connections = service<ZShowPlan::ConnectionHandler>(ZShowPlan::kConnectionHandlerClass);
    EXPECT_EQ(connections->changeConnection(nullptr, 0, nullptr), ZUtils::kInvalidData);
    // This connection exists, so it is the missing point that makes the call invalid. The call
    // before it has no connection at all.
    EXPECT_EQ(
        connections->changeConnection(objectNamed<ZShowPlan::Connection>("link").get(), ZShowPlan::kNoPoint, nullptr),
        ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST_F(PlanStructure, RemovingAConnectionDetachesItThenHasTheHostDeleteIt)
{
    auto remove = contextWith({{ZShowPlan::kConnectionArg, objectNamed<ZShowPlan::Connection>("link").get()}});
    // The id has to be read now, because after the command there is no entry named "link" to ask.
    // It is compared after the undo to show that the old object came back and not a new one with
    // the same name.
    const uint32_t oid = entryNamed("link")->oid();
    ASSERT_EQ(command(ZShowPlan::kRemoveConnectionCmdClass)->execute(remove.get()), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("link"));
    EXPECT_EQ(describeEntries().find("<link>"), std::string::npos) << describeEntries();
    expectOneStep("Delete timeline connection: link");
    // Undone, it is the same stored object again.
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    ASSERT_TRUE(entryNamed("link"));
    EXPECT_EQ(entryNamed("link")->oid(), oid);
    EXPECT_EQ(command(ZShowPlan::kRemoveConnectionCmdClass)->execute(contextWith({}).get()), ZUtils::kInvalidData);
}

// Time elements and groups.

TEST_F(PlanStructure, ANewTimeElementIsPlacedWithinItsGroup)
{
    struct Case {
        float seconds;
        int64_t start;
    };
    auto elements = service<ZShowPlan::TimeElementHandler>(ZShowPlan::kTimeElementHandlerClass);
    // "outer" spans 5 s to 10 s. A start of 12 s is cut to the group's end and one of 2 s is
    // raised to its start, while 7.5 s lies inside and stays. The -1 s becomes an unset time,
    // which is placed at the end, 10 s, and not at the start as a merely early time would be.
    for (const Case& c : {Case{12.0f, 10000000}, Case{2.0f, 5000000}, Case{7.5f, 7500000}, Case{-1.0f, 10000000}}) {
        const ZShowPlan::Time time = ZShowPlan::planTimeFromSeconds(c.seconds);
        ZUtils::Ptr<ZStudio::Entry> created;
        ASSERT_EQ(elements->createTimeElement(ZShowPlan::CJunctionElement::kCLSID, nullptr, nullptr,
                                              entryNamed("outer"), kStartPoint, &time, created.put()),
                  ZUtils::kSuccess)
            << c.seconds;
        ASSERT_TRUE(created);
        ZUtils::Ptr<ZShowPlan::TimeElement> element = ZStudio::entryObject<ZShowPlan::TimeElement>(created.get());
        ZUtils::Ptr<ZShowPlan::TimeConnector> start;
        element->getTimeConnector(kStartPoint, start.put());
        ZShowPlan::Time at = ZShowPlan::Time::unset();
        start->getTime(&at);
        EXPECT_EQ(at.value(), c.start) << c.seconds;
        EXPECT_STREQ(actions().getUndoText(), "Create Timeline Element");
        // Taking the element away again gives the next case the same group to start from, and the
        // comparison shows that the undo left nothing behind.
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
        EXPECT_EQ(describeEntries(), mOriginal) << c.seconds;
    }
}

// Seconds as the commands take them: 0, a tenth (not exact in a float, truncated),
// negative (unset for creating and moving, an offset clamped to the start for a tag)
// and beyond every plan time (saturated).
TEST_F(PlanStructure, SecondsBecomePlanTimesAsEachCommandTakesThem)
{
    struct Case {
        float seconds;
        int64_t created;
        int64_t tagged;
    };
    for (const Case& c :
         {Case{0.0f, 0, 0}, Case{0.1f, 100000, 100000}, Case{-1.0f, 10000000, 0}, Case{1e30f, 10000000, 2000000}}) {
        // The create command reads its arguments by number: 0 is the class of the new element, 3
        // the group, 4 the point that the time is for and 5 that time in seconds. The same -1 s
        // gives 10 s here and 0 s for the tag below, since only here does it mean that no time is
        // set.
        auto create = contextWith({{3, entryNamed("show")}});
        create->addUUIDField(0, ZShowPlan::CJunctionElement::kCLSID);
        create->addIntField(4, static_cast<int32_t>(kStartPoint));
        create->addFloatField(5, c.seconds);
        ASSERT_EQ(command(ZShowPlan::kCreateTimeElementCmdClass)->execute(create.get()), ZUtils::kSuccess);
        // The command writes its result into the context it was given, so the new entry is read
        // from the same message that carried the arguments. The context must therefore outlive the
        // call.
        ZUtils::Ptr<ZStudio::Entry> created =
            ZStudio::messageObject<ZStudio::Entry>(create.get(), ZStudio::kNewEntryField);
        ZUtils::Ptr<ZShowPlan::TimeElement> element = ZStudio::entryObject<ZShowPlan::TimeElement>(created.get());
        ZUtils::Ptr<ZShowPlan::TimeConnector> start;
        element->getTimeConnector(kStartPoint, start.put());
        ZShowPlan::Time at = ZShowPlan::Time::unset();
        start->getTime(&at);
        // The plan spans 0 s to 10 s: an unset or too late start is its end.
        EXPECT_EQ(at.value(), c.created) << c.seconds;
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);

        // The tag command has its own numbering: 0 is the element, 1 the optional name and 2 the
        // offset in seconds. With 1e30 the offset is cut to the length of "fade" and the tag lands
        // on its end at 2000000 microseconds.
        auto tag = contextWith({{0, entryNamed("fade")}});
        tag->addFloatField(2, c.seconds);
        ASSERT_EQ(command(ZShowPlan::kCreateConnectorCmdClass)->execute(tag.get()), ZUtils::kSuccess);
        // "fade" lasts 2 s from 0 s.
        EXPECT_EQ(timeOf("fade", 1000), c.tagged) << c.seconds;
        // The undo also frees the tag's id: in each pass the new tag is found under 1000 again.
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
        EXPECT_EQ(describeEntries(), mOriginal) << c.seconds;
    }
}

TEST_F(PlanStructure, TheCreateCommandLeavesTheNewEntryInItsContext)
{
    auto create = contextWith({{3, entryNamed("show")}});
    create->addUUIDField(0, ZShowPlan::CJunctionElement::kCLSID);
    create->addIntField(4, static_cast<int32_t>(kStartPoint));
    create->addFloatField(5, 1.5f);
    ASSERT_EQ(command(ZShowPlan::kCreateTimeElementCmdClass)->execute(create.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Entry> created = ZStudio::messageObject<ZStudio::Entry>(create.get(), ZStudio::kNewEntryField);
    ASSERT_TRUE(created);
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(created.get());
    ZUtils::Ptr<ElementGroup> parent;
    element->getParent(parent.put());
    EXPECT_EQ(nameOf(parent.get()), "show");
    // Making the element, putting it into "show" and setting its start are together one step, so a
    // single undo has to restore the whole plan text.
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Create Timeline Element");
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries(), mOriginal);
}

TEST_F(PlanStructure, CreatingWithoutGroupPointOrTimeIsRefused)
{
    // Field 5 is left out here, and a missing time is refused. That differs from a negative one,
    // which is accepted and puts the element at the end of the group.
    auto noTime = contextWith({{3, entryNamed("show")}});
    noTime->addUUIDField(0, ZShowPlan::CJunctionElement::kCLSID);
    noTime->addIntField(4, 0);
    EXPECT_EQ(command(ZShowPlan::kCreateTimeElementCmdClass)->execute(noTime.get()), ZUtils::kInvalidData);
    // "b" is an element but not a group, so it cannot take the new one. The other arguments are
    // complete, which leaves the parent as the reason for the refusal.
    auto noGroup = contextWith({{3, entryNamed("b")}});
    noGroup->addUUIDField(0, ZShowPlan::CJunctionElement::kCLSID);
    noGroup->addIntField(4, 0);
    noGroup->addFloatField(5, 1.0f);
    EXPECT_EQ(command(ZShowPlan::kCreateTimeElementCmdClass)->execute(noGroup.get()), ZUtils::kInvalidData);
    EXPECT_EQ(command(ZShowPlan::kCreateTimeElementCmdClass)->execute(nullptr), ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST_F(PlanStructure, GroupingMovesTheSelectionIntoANewGroup)
{
    // Field 1 carries the elements to be grouped and field 0, added below, the class of the group
    // to make. No parent is given: both elements lie in "show", and the new group is expected
    // there too.
    auto group = contextWith({{1, listOf({"b", "fade"}).get()}});
    group->addUUIDField(0, ZShowPlan::CTimelineGroup::kCLSID);
    ASSERT_EQ(command(ZShowPlan::kGroupTimeElementsCmdClass)->execute(group.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(group.get(), ZStudio::kNewEntryField);
    ASSERT_TRUE(entry);
    ZUtils::Ptr<ElementGroup> created = ZStudio::entryObject<ElementGroup>(entry.get());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getChildCount(), 2u);
    ZUtils::Ptr<ElementGroup> parent;
    created->getParent(parent.put());
    EXPECT_EQ(nameOf(parent.get()), "show");
    expectOneStep("Group Timeline Elements");
}

TEST_F(PlanStructure, WhatCannotBeGroupedIsRefused)
{
    auto grouping = service<ZShowPlan::TimeElementGroupHandler>(ZShowPlan::kTimeElementGroupHandlerClass);
    // Each list fails for its own reason: one element is too few, "outer" and "a" do not share a
    // parent since a lies inside outer, and "link" is a connection and not an element. The refusal
    // must come before anything is made, so created stays empty.
    for (auto names : {listOf({"b"}), listOf({"outer", "a"}), listOf({"b", "link"})}) {
        ZUtils::Ptr<ZStudio::Entry> created;
        EXPECT_EQ(grouping->createGroup(ZShowPlan::CTimelineGroup::kCLSID, names.get(), nullptr, nullptr, nullptr,
                                        created.put()),
                  ZUtils::kFailure);
        EXPECT_FALSE(created);
    }
    auto group = contextWith({});
    group->addUUIDField(0, ZShowPlan::CTimelineGroup::kCLSID);
    // Without a list the command itself answers kInvalidData, while the handler above answers
    // kFailure for a list it was given but cannot group.
    EXPECT_EQ(command(ZShowPlan::kGroupTimeElementsCmdClass)->execute(group.get()), ZUtils::kInvalidData);
    expectNothingChanged();
}

// The host's delete command alone (the tree's Del): the element leaves its group and
// its connection goes with it, in the deletion's one step; saved, the file has neither.
TEST_F(PlanStructure, TheHostsDeleteAloneUnlinksAnElementInTheSameStep)
{
    // The step's name is built from the entry's class name, which can be read only while the entry
    // exists, so this comes before the deletion.
    const std::string text = std::string("Delete ") + entryNamed("a")->className() + " \"a\"";
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> remove = contextWith({{ZStudio::kEntryField, entryNamed("a")}});
    ASSERT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, remove.get()), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("a"));
    EXPECT_FALSE(entryNamed("link"));
    // The group survives the loss of its last member and shows as empty. Next, b's start must have
    // let go of "link" as well, though b was not part of the deletion.
    EXPECT_NE(describeEntries().find("outer[]"), std::string::npos) << describeEntries();
    EXPECT_NE(describeEntries().find("b: 0=start@10000 1=end"), std::string::npos) << describeEntries();
    expectOneStep(text.c_str());

    std::string problem;
    ASSERT_TRUE(entries().save(&problem)) << problem;
    // The reader loads the file at mPath afresh, so these checks see what was written and not the
    // objects still held by the open host. The deletion must be in effect when save runs, as
    // expectOneStep leaves it.
    ZStudioHostTest::DatabaseReader saved(mPath);
    EXPECT_FALSE(saved.object<Element>("a"));
    EXPECT_FALSE(saved.object<ZShowPlan::Connection>("link"));
    ZUtils::Ptr<ElementGroup> outer = saved.object<ElementGroup>("outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->getChildCount(), 0u);
}

TEST_F(PlanStructure, TheHostsDeleteAloneDetachesAConnection)
{
    // The host's own delete names its step by class and object name, unlike the plug-in's remove
    // command, which calls it "Delete timeline connection: link". In both cases the connectors of
    // a and b must be free afterwards, so no "<link>" may be left in the text.
    const std::string text = std::string("Delete ") + entryNamed("link")->className() + " \"link\"";
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> remove = contextWith({{ZStudio::kEntryField, entryNamed("link")}});
    ASSERT_EQ(executor->executeByClassId(ZStudio::kDeleteObjectCommand, remove.get()), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries().find("<link>"), std::string::npos) << describeEntries();
    expectOneStep(text.c_str());
}

TEST_F(PlanStructure, UngroupingMovesTheMembersOutAndDeletesTheGroup)
{
    ASSERT_EQ(command(ZShowPlan::kUngroupGroupCmdClass)->execute(contextWith({{0, entryNamed("outer")}}).get()),
              ZUtils::kSuccess);
    // The member a takes the place of its group in "show", and the missing "outer" in the brackets
    // shows that the emptied group has left its parent as well.
    EXPECT_NE(describeEntries().find("show[a b fade]"), std::string::npos) << describeEntries();
    EXPECT_FALSE(entryNamed("outer"));
    expectOneStep("Ungroup");
}

TEST_F(PlanStructure, UngroupingThePlanFailsAtItsFirstMember)
{
    auto groups = service<ZShowPlan::ElementGroupHandler>(ZShowPlan::kElementGroupHandlerClass);
    // "show" lies in no group, so there is nowhere for its members to go. The call must fail
    // before it moves a member or deletes the group, which the checks below confirm.
    EXPECT_EQ(groups->ungroup(entryNamed("show")), ZUtils::kInvalidData);
    EXPECT_EQ(groups->ungroup(nullptr), ZUtils::kInvalidData);
    EXPECT_TRUE(entryNamed("show"));
    expectNothingChanged();
}

TEST_F(PlanStructure, AddingElementsToAGroupIsOneStep)
{
    auto add = contextWith({{1, entryNamed("outer")}, {2, listOf({"b", "fade"}).get()}});
    ASSERT_EQ(command(ZShowPlan::kAddGroupElementsCmdClass)->execute(add.get()), ZUtils::kSuccess);
    // Both elements came from "show", so each is a move between two groups, yet the four changes
    // of membership must come back with one undo.
    EXPECT_NE(describeEntries().find("outer[a b fade]"), std::string::npos) << describeEntries();
    expectOneStep("Add to Group");
}

TEST_F(PlanStructure, AnElementGivenBesideAListIsAddedAlone)
{
    // Field 0 holds a single element and field 2 a list. When both are present the single one
    // wins: b is moved, and "fade" from the list stays where it is.
    auto add = contextWith({{0, objectNamed("b").get()}, {1, entryNamed("outer")}, {2, listOf({"fade"}).get()}});
    ASSERT_EQ(command(ZShowPlan::kAddGroupElementsCmdClass)->execute(add.get()), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("outer[a b]"), std::string::npos) << describeEntries();
    expectOneStep("Add to Group");
}

TEST_F(PlanStructure, AGroupsMenuOffersUngroupWhereItsParentTakesTheMembers)
{
    // A lone "-" is a separator and means the description took part but had nothing to offer; an
    // empty list, as for b, means the object is not a group at all. "show" has no parent that
    // could take its members, so it gets no Ungroup.
    EXPECT_EQ(menuOf(ElementGroup::kIID, "show"), (std::vector<std::string>{"-"}));
    EXPECT_EQ(menuOf(ElementGroup::kIID, "outer"), (std::vector<std::string>{"-", "Ungroup"}));
    EXPECT_EQ(menuOf(ElementGroup::kIID, "b"), (std::vector<std::string>{}));
}

// Tags.

TEST_F(PlanStructure, ATagWithoutANameGetsTheFirstFreeNewTagName)
{
    auto create = [](const char* name, float seconds) {
        auto context = contextWith({{0, entryNamed("fade")}});
        // With no name, field 1 is left out altogether, and that absence is what makes the command
        // look for a free name.
        if (name) {
            ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
            text->setText(name);
            context->addObjectField(1, text.get());
        }
        context->addFloatField(2, seconds);
        return command(ZShowPlan::kCreateConnectorCmdClass)->execute(context.get());
    };
    // The first tag takes "NewTag". The second is given "NewTag1" by hand, so the third finds both
    // in use and becomes "NewTag2". The offsets are cut to the 2 s of "fade": -2.5 s gives 0 and
    // 30 s gives 2000 ms. Each call is a step of its own, hence the count of three.
    ASSERT_EQ(create(nullptr, 1.0f), ZUtils::kSuccess);
    ASSERT_EQ(create("NewTag1", -2.5f), ZUtils::kSuccess);
    ASSERT_EQ(create(nullptr, 30.0f), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("fade: 0=start@0 1=end@2000 1000=NewTag@1000 1001=NewTag1@0 1002=NewTag2@2000\n"),
              std::string::npos)
        << describeEntries();
    EXPECT_EQ(actions().stepCount(), 3u);
    EXPECT_STREQ(actions().getUndoText(), "Create connector");
}

TEST_F(PlanStructure, AnUndoneTagComesBackUnderItsIdAndName)
{
    auto tags = service<ZShowPlan::TaggableElementHandler>(ZShowPlan::kTaggableElementHandlerClass);
    const ZShowPlan::Time offset(500000);
    ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
    ASSERT_EQ(tags->createTag(entryNamed("fade"), "cue", &offset, tag.put()), ZUtils::kSuccess);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->getPointId(), 1000u);
    expectOneStep("Create connector");
    EXPECT_NE(describeEntries().find("1000=cue@500"), std::string::npos) << describeEntries();
    // Undone after the tag went by other means: nothing to take.
    ZUtils::Ptr<Element> fade = objectNamed("fade");
    // Removing the connector directly on the element passes the undo history by, so the step that
    // created the tag can still be undone. That undo must put up with the missing tag and succeed,
    // or the history would be stuck at this step.
    ASSERT_EQ(fade->removeConnector(connectorOf("fade", 1000).get()), ZUtils::kSuccess);
    EXPECT_EQ(actions().undo(), ZUtils::kSuccess);
}

TEST_F(PlanStructure, OnlyTaggableElementsTakeTags)
{
    auto tags = service<ZShowPlan::TaggableElementHandler>(ZShowPlan::kTaggableElementHandlerClass);
    const ZShowPlan::Time offset(0);
    ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
    EXPECT_EQ(tags->createTag(entryNamed("b"), "x", &offset, tag.put()), ZUtils::kInvalidData);
    EXPECT_EQ(tags->createTag(nullptr, "x", &offset, tag.put()), ZUtils::kInvalidData);
    EXPECT_EQ(command(ZShowPlan::kCreateConnectorCmdClass)->execute(nullptr), ZUtils::kInvalidData);
    expectNothingChanged();
    EXPECT_EQ(menuOf(ZShowPlan::TaggableElement::kIID, "b"), (std::vector<std::string>{}));
    EXPECT_EQ(menuOf(ZShowPlan::TaggableElement::kIID, "show"), (std::vector<std::string>{"-", "Create Connector"}));
    // The menu entry supplies neither a name nor a time, so the tag becomes "NewTag" at 0. Its id
    // is 1001 because "mark" already holds 1000 on "show", and its name is free because "mark" is
    // a different one.
    ASSERT_EQ(runMenuEntry(ZShowPlan::TaggableElement::kIID, "show", "Create Connector"), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("1001=NewTag@0"), std::string::npos) << describeEntries();
}

// Time connections.

TEST_F(PlanStructure, ANewTimeConnectionLagsByTheDifferenceOfItsEnds)
{
    // Fields 5 and 6 are the elements the connection leaves and reaches, and 7 and 8 are the
    // connector ids on them. It therefore runs from the start of a to the end of "fade".
    auto create = contextWith({{5, objectNamed("a").get()}, {6, objectNamed("fade").get()}});
    create->addIntField(7, static_cast<int32_t>(kStartPoint));
    create->addIntField(8, static_cast<int32_t>(kEndPoint));
    ASSERT_EQ(command(ZShowPlan::kCreateTimeConnectionCmdClass)->execute(create.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Entry> created = ZStudio::messageObject<ZStudio::Entry>(create.get(), ZStudio::kNewEntryField);
    ASSERT_TRUE(created);
    ZUtils::Ptr<ZShowPlan::TimeConnection> connection = ZStudio::entryObject<ZShowPlan::TimeConnection>(created.get());
    ASSERT_TRUE(connection);
    ZShowPlan::Time duration(0);
    connection->getDuration(&duration);
    // The duration is the time of the "to" end less that of the "from" end: 2 s - 5 s = -3 s. A
    // connection may run backwards in time, so a negative duration must not be cut to zero.
    EXPECT_EQ(duration.value(), 2000000 - 5000000);
    ZUtils::Ptr<ZShowPlan::TimeConnector> from;
    ZUtils::Ptr<ZShowPlan::TimeConnector> to;
    connection->getFromConnector(from.put());
    connection->getToConnector(to.put());
    EXPECT_EQ(from.get(), PlanTest::timeConnectorOf("a", kStartPoint).get());
    EXPECT_EQ(to.get(), PlanTest::timeConnectorOf("fade", kEndPoint).get());
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Create TimeConnection");
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries(), mOriginal);
}

TEST_F(PlanStructure, CreatingAConnectionNeedsTwoConnectors)
{
    // Field 2 hands over a connector directly in place of an element and an id. It covers one end
    // only, so the command has nothing to connect it to.
    auto create = contextWith({{2, PlanTest::timeConnectorOf("a", kEndPoint).get()}});
    EXPECT_EQ(command(ZShowPlan::kCreateTimeConnectionCmdClass)->execute(create.get()), ZUtils::kInvalidData);
    // Both elements are given but field 8 is not, so the connector on "fade" is unknown. The
    // command must refuse and not fall back on a default such as the start.
    auto noPoint = contextWith({{5, objectNamed("a").get()}, {6, objectNamed("fade").get()}});
    noPoint->addIntField(7, 0);
    EXPECT_EQ(command(ZShowPlan::kCreateTimeConnectionCmdClass)->execute(noPoint.get()), ZUtils::kInvalidData);
    expectNothingChanged();
}

TEST_F(PlanStructure, DurationsTypedInSecondsAreTruncatedMicroseconds)
{
    struct Case {
        float seconds;
        int64_t microseconds;
    };
    // The fraction of a microsecond is cut off, not rounded: 0.0000015 s is about 1.5 microseconds
    // and becomes 1. The -0.25 s stays negative, unlike a negative start time, which counts as
    // unset.
    for (const Case& c : {Case{1.5f, 1500000}, Case{-0.25f, -250000}, Case{0.0000015f, 1}}) {
        auto change = contextWith({{0, objectNamed<ZShowPlan::TimeConnection>("spare").get()}});
        change->addFloatField(1, c.seconds);
        ASSERT_EQ(command(ZShowPlan::kChangeDurationCmdClass)->execute(change.get()), ZUtils::kSuccess);
        ZShowPlan::Time duration(0);
        // The value is read from the object, since describeEntries prints whole milliseconds and
        // would show 1 microsecond as 0.
        objectNamed<ZShowPlan::TimeConnection>("spare")->getDuration(&duration);
        EXPECT_EQ(duration.value(), c.microseconds) << c.seconds;
    }
    // Though all three changes are to the same connection, no bracket is open around them, so they
    // stay three steps and need three undos.
    EXPECT_EQ(actions().stepCount(), 3u);
    EXPECT_STREQ(actions().getUndoText(), "Change Duration: spare");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries(), mOriginal);
}

TEST_F(PlanStructure, DurationChangesOfOneConnectionInABracketAreOneStep)
{
    auto durations = service<ZShowPlan::TimeConnectionHandler>(ZShowPlan::kTimeConnectionHandlerClass);
    // Changes made between changeBracket(1) and changeBracket(0) can be merged, as when one value
    // is altered many times in a row. The merged step keeps the first old value and the last new
    // one: undo returns to 0, and redo goes straight to 3000 ms.
    actions().changeBracket(1);
    for (int64_t value : {1000000, 2000000, 3000000}) {
        const ZShowPlan::Time duration(value);
        ASSERT_EQ(durations->changeDuration(entryNamed("spare"), &duration), ZUtils::kSuccess);
    }
    actions().changeBracket(0);
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries(), mOriginal);
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("spare 3000"), std::string::npos) << describeEntries();
    ZUtils::Ptr<ZShowPlan::TimeConnChangeDurationAction> one(ZShowPlan::kChangeDurationActionClass);
    ZUtils::Ptr<ZShowPlan::TimeConnChangeDurationAction> other(ZShowPlan::kChangeDurationActionClass);
    one->setTimeConnection(objectNamed<ZShowPlan::TimeConnection>("spare").get());
    other->setTimeConnection(objectNamed<ZShowPlan::TimeConnection>("link").get());
    // Merging is bound to one connection. If actions on "spare" and "link" were joined, the step
    // could no longer restore both durations.
    EXPECT_FALSE(one->mergeWith(other.get()));
    EXPECT_EQ(durations->changeDuration(entryNamed("b"), nullptr), ZUtils::kInvalidData);
}

TEST_F(PlanStructure, AlignConnectionIsOfferedForANonZeroDurationAndSetsIt)
{
    // "spare" lasts 0 and is thus aligned already, so only the separator appears. With a lag of 4
    // s the entry is offered, and running it sets the duration back to 0.
    EXPECT_EQ(menuOf(ZShowPlan::TimeConnection::kIID, "spare"), (std::vector<std::string>{"-"}));
    const ZShowPlan::Time lag(4000000);
    ASSERT_EQ(service<ZShowPlan::TimeConnectionHandler>(ZShowPlan::kTimeConnectionHandlerClass)
                  ->changeDuration(entryNamed("spare"), &lag),
              ZUtils::kSuccess);
    EXPECT_EQ(menuOf(ZShowPlan::TimeConnection::kIID, "spare"), (std::vector<std::string>{"-", "Align Connection"}));
    ASSERT_EQ(runMenuEntry(ZShowPlan::TimeConnection::kIID, "spare", "Align Connection"), ZUtils::kSuccess);
    EXPECT_NE(describeEntries().find("spare 0"), std::string::npos) << describeEntries();
}

// The element's and the connection's menus and referenced objects.

TEST_F(PlanStructure, AnElementsMenuOffersWhatItsPlaceAndConnectorsAllow)
{
    // The host has its two Zoom commands, so they come first.
    EXPECT_EQ(menuOf(Element::kIID, "a"), (std::vector<std::string>{"-", "Zoom Active View", "Zoom All Views",
                                                                    "Delete Element", "Remove from Group"}));
    // "show" lies in no group and so lacks "Remove from Group". Its tag "mark" adds a rename and a
    // delete entry, each behind a separator, whereas the start and end connectors add none.
    EXPECT_EQ(menuOf(Element::kIID, "show"),
              (std::vector<std::string>{"-", "Zoom Active View", "Zoom All Views", "Delete Element", "-",
                                        "Rename Connector: mark", "-", "Delete Connector: mark"}));
    EXPECT_EQ(menuOf(Element::kIID, "link"), (std::vector<std::string>{}));
    ASSERT_EQ(runMenuEntry(Element::kIID, "a", "Remove from Group"), ZUtils::kSuccess);
    // Leaving a group means moving up one level: a goes from "outer" to that group's parent,
    // "show", and stays in the plan.
    EXPECT_NE(describeEntries().find("show[a b fade outer]"), std::string::npos) << describeEntries();
    EXPECT_EQ(menuOf(ZShowPlan::Connection::kIID, "link"),
              (std::vector<std::string>{"-", "Zoom Active View", "Zoom All Views", "Delete Connection"}));
    ASSERT_EQ(runMenuEntry(ZShowPlan::Connection::kIID, "link", "Delete Connection"), ZUtils::kSuccess);
    EXPECT_EQ(describeEntries().find("<link>"), std::string::npos) << describeEntries();
}

TEST_F(PlanStructure, AHideNodeElementRefersToItsNode)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<ZStudio::InterfaceDesc> description;
    ZStudioHost::hostEntries()->findInterfaceDesc(ZShowPlan::HideNodeElement::kIID, found.put());
    ASSERT_EQ(description.query(found.get()), ZUtils::kSuccess);
    // The result -1 stands for no set at all and 0 for an empty one, so the first check also
    // proves that the description answers for an element without a node.
    auto count = [&] {
        ZUtils::Ptr<ZUtils::Unknown> out;
        ZUtils::Ptr<ZStudio::ObjectSet> set;
        description->getReferencedObjects(entryNamed("hider"), nullptr, nullptr, out.put());
        return out && ZUtils::succeeded(set.query(out.get())) ? static_cast<int>(set->getCount()) : -1;
    };
    EXPECT_EQ(count(), 0);
    ZUtils::Ptr<ZScene::Node> lamp = objectNamed<ZScene::Node>("lamp");
    // The node is set directly on the object, without a command. The next count must see it, so
    // the description has to read the element anew at each call.
    ASSERT_EQ(objectNamed<ZShowPlan::HideNodeElement>("hider")->setNode(lamp.get()), ZUtils::kSuccess);
    EXPECT_EQ(count(), 1);
}

TEST_F(PlanStructure, AnElementRefersToItsConnections)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<ZStudio::InterfaceDesc> description;
    ZStudioHost::hostEntries()->findInterfaceDesc(Element::kIID, found.put());
    ASSERT_EQ(description.query(found.get()), ZUtils::kSuccess);
    auto referenced = [&](const char* name) {
        ZUtils::Ptr<ZUtils::Unknown> out;
        description->getReferencedObjects(entryNamed(name), nullptr, nullptr, out.put());
        ZUtils::Ptr<ZStudio::ObjectSet> set;
        std::vector<std::string> names;
        if (!out || ZUtils::failed(set.query(out.get())))
            return std::vector<std::string>{"no set"};
        for (uint32_t i = 0; i < set->getCount(); ++i) {
            ZUtils::Ptr<ZStudio::Entry> entry;
            set->getEntry(i, entry.put());
            names.push_back(entry->getName());
        }
        return names;
    };
    // Both ends report the same connection: a holds it at its end and b at its start, so the
    // direction of "link" makes no difference here.
    EXPECT_EQ(referenced("a"), (std::vector<std::string>{"link"}));
    EXPECT_EQ(referenced("b"), (std::vector<std::string>{"link"}));
    EXPECT_EQ(referenced("fade"), (std::vector<std::string>{}));
    EXPECT_EQ(referenced("spare"), (std::vector<std::string>{"no set"}));
}

} // namespace
