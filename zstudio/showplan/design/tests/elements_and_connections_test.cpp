// Elements and their connectors: default and tag connectors, durations fixed by
// connections, elements moving as a whole, connections carrying time downstream with
// their delay, and where elements lie in groups.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlanTestSupport.h"
#include "zmessage/Field.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/TextValueImpl.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanNotices.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace PlanTest {
namespace {

using ZShowPlan::kEndPoint;
using ZShowPlan::kStartPoint;

TEST(PlanElements, DefaultConnectorsStayAndTagsTakeFreeIds)
{
    auto element = makeElement("E", seconds(1), seconds(4));
    auto start = connectorOf(element.get(), kStartPoint);
    EXPECT_STREQ(start->getName(), "start");
    EXPECT_STREQ(connectorOf(element.get(), kEndPoint)->getName(), "end");
    EXPECT_TRUE(start->isBoundary());
    EXPECT_FALSE(start->isDeletable());
    EXPECT_FALSE(start->isRenamable());
    // The two refusals differ: removing a default connector answers kInvalidData, renaming one
    // answers kFailure.
    EXPECT_EQ(element->removeConnector(start.get()), ZUtils::kInvalidData);
    EXPECT_EQ(start->rename("begin"), ZUtils::kFailure);

    // A connector under a point id already there is refused.
    ZShowPlan::CTimeConnector duplicate;
    duplicate->setPointId(kEndPoint);
    EXPECT_EQ(element->addConnector(duplicate.get()), ZUtils::kInvalidData);

    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ASSERT_EQ(taggable.query(element.get()), ZUtils::kSuccess);
    // The offsets count from the element's start, the expected times are absolute. The element
    // runs from 1 s to 5 s, so offset 2 gives 3 s, offset -5 is held at 1 s and offset 9 at 5 s.
    struct Case {
        const char* name;
        uint32_t pointId;
        double offset;
        uint32_t expectedId;
        int64_t expectedTime;
    } cases[] = {
        {"first free id", ZShowPlan::kNoPoint, 2.0, 1000, 3000000},
        {"next free id", ZShowPlan::kNoPoint, 1.0, 1001, 2000000},
        {"before the start: at the start", 1005, -5.0, 1005, 1000000},
        {"beyond the duration: at the end", 1006, 9.0, 1006, 5000000},
    };
    // The rows share one element and depend on their order: the second gets 1001 because the first
    // row's tag still holds 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
        ASSERT_EQ(taggable->addTag(c.name, c.pointId, seconds(c.offset), tag.put()), ZUtils::kSuccess);
        EXPECT_EQ(tag->getPointId(), c.expectedId);
        Time time;
        tag->getTime(&time);
        EXPECT_EQ(time.value(), c.expectedTime);
        EXPECT_TRUE(tag->isDeletable() && tag->isRenamable() && tag->isMovable() && !tag->isBoundary());
    }
    // With 1001 gone, the free id below it is taken again.
    auto tag1001 = connectorOf(element.get(), 1001);
    ASSERT_EQ(tag1001->detach(), ZUtils::kSuccess);
    EXPECT_EQ(tag1001->detach(), ZUtils::kFailure); // no element any more
    ZUtils::Ptr<ZShowPlan::TimeConnector> again;
    taggable->addTag("again", ZShowPlan::kNoPoint, Time(0), again.put());
    // 1000, 1005 and 1006 are still held, so the search from 1000 upward stops at 1001 and does
    // not go on to 1002 or 1007.
    EXPECT_EQ(again->getPointId(), 1001u);
    EXPECT_EQ(again->rename("renamed"), ZUtils::kSuccess);
    EXPECT_STREQ(again->getName(), "renamed");

    // With no duration the element has no extent to place a tag in, so even offset 0 is refused.
    ASSERT_EQ(element->setDuration(Time::unset()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> none;
    EXPECT_EQ(taggable->addTag("none", ZShowPlan::kNoPoint, Time(0), none.put()), ZUtils::kFailure);
}

TEST(PlanElements, AConnectorOutlivingItsElementNamesNoElement)
{
    ZUtils::Ptr<ZShowPlan::TimeConnector> start, tag;
    {
        // The element and the taggable pointer go at the closing brace, while start and tag keep
        // their connectors alive beyond it.
        auto element = makeElement("A", seconds(1), seconds(4));
        start = connectorOf(element.get(), kStartPoint);
        ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
        ASSERT_EQ(taggable.query(element.get()), ZUtils::kSuccess);
        ASSERT_EQ(taggable->addTag("tag", ZShowPlan::kNoPoint, seconds(1), tag.put()), ZUtils::kSuccess);
    }
    for (ZShowPlan::TimeConnector* connector : {start.get(), tag.get()}) {
        SCOPED_TRACE(connector->getName());
        ZUtils::Ptr<ZShowPlan::Element> owner;
        // The call succeeds even without an owner, so callers have to look at the pointer and not
        // just at the result.
        EXPECT_EQ(connector->getElement(owner.put()), ZUtils::kSuccess);
        EXPECT_FALSE(owner);
        // A late change of its time moves no element.
        EXPECT_EQ(connector->setTime(seconds(7), true), ZUtils::kSuccess);
        EXPECT_EQ(connector->detach(), ZUtils::kFailure);
    }
}

TEST(PlanElements, SettingTheDurationMovesTheFreeEnd)
{
    auto provider = makeElement("P", Time(0), seconds(2));
    // The element lies at 2 s with no length, and the provider also ends at 2 s, so connecting
    // moves nothing. Setting 3 s then gives an end of 2 + 3 = 5 s, or a start of 2 - 3 = -1 s; a
    // start below zero is accepted.
    struct Case {
        const char* name;
        bool startDriven;
        bool endDriven;
        ZUtils::Result result;
        int64_t start;
        int64_t end;
    } cases[] = {
        {"nothing driven: the end moves", false, false, ZUtils::kSuccess, 2000000, 5000000},
        {"start driven: the end moves", true, false, ZUtils::kSuccess, 2000000, 5000000},
        {"end alone driven: the start moves", false, true, ZUtils::kSuccess, -1000000, 2000000},
        {"both driven: refused", true, true, ZUtils::kInvalidData, 2000000, 2000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh element for every row, since the connections of one row would otherwise still
        // drive the next.
        auto element = makeElement("E", seconds(2), Time(0));
        if (c.startDriven)
            connect(provider.get(), kEndPoint, element.get(), kStartPoint, Time(0));
        if (c.endDriven)
            connect(provider.get(), kEndPoint, element.get(), kEndPoint, Time(0));
        EXPECT_EQ(element->setDuration(seconds(3)), c.result);
        EXPECT_EQ(startOf(element.get()), c.start);
        EXPECT_EQ(endOf(element.get()), c.end);
    }
}

TEST(PlanElements, MovingAnEndMovesTheElementUnlessTheOtherEndIsDriven)
{
    auto element = makeElement("E", seconds(1), seconds(2));
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    taggable.query(element.get());
    ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
    taggable->addTag("tag", ZShowPlan::kNoPoint, seconds(1), tag.put());
    // The start goes from 1 s to 3 s, and that shift of 2 s applies to the whole element: the end
    // goes from 3 s to 5 s and the tag from 2 s to 4 s.
    connectorOf(element.get(), kStartPoint)->setTime(seconds(3), true);
    EXPECT_EQ(endOf(element.get()), 5000000);
    Time tagTime;
    tag->getTime(&tagTime);
    EXPECT_EQ(tagTime.value(), 4000000);

    // The provider ends at 5 s, where the element's end already is, so the connection itself
    // changes no time.
    auto provider = makeElement("P", Time(0), seconds(5));
    connect(provider.get(), kEndPoint, element.get(), kEndPoint, Time(0));
    // Now the driven end holds at 5 s and the element shrinks to 1 s. The tag keeps its absolute
    // time of 4 s instead of moving along.
    connectorOf(element.get(), kStartPoint)->setTime(seconds(4), true);
    EXPECT_EQ(endOf(element.get()), 5000000);
    tag->getTime(&tagTime);
    EXPECT_EQ(tagTime.value(), 4000000);
}

TEST(PlanConnections, CarryTimeDownstreamWithTheirDelay)
{
    auto a = makeElement("A", Time(0), seconds(2));
    auto b = makeElement("B", Time(0), seconds(1));
    auto c = makeElement("C", Time(0), seconds(1));
    // A ends at 2 s, so B starts at 2 + 0.5 = 2.5 s. B keeps its length of 1 s, which puts its end
    // at 3.5 s.
    auto toB = connect(a.get(), kEndPoint, b.get(), kStartPoint, seconds(0.5));
    auto toC = connect(a.get(), kEndPoint, c.get(), kStartPoint, Time(0));
    EXPECT_EQ(startOf(b.get()), 2500000);
    EXPECT_EQ(endOf(b.get()), 3500000);
    EXPECT_EQ(startOf(c.get()), 2000000);

    // Moving A moves everything it drives; both connections leave one connector.
    connectorOf(a.get(), kStartPoint)->setTime(seconds(1), true);
    EXPECT_EQ(endOf(a.get()), 3000000);
    EXPECT_EQ(startOf(b.get()), 3500000);
    EXPECT_EQ(startOf(c.get()), 3000000);

    ZUtils::Ptr<ZShowPlan::TimeConnection> input;
    connectorOf(b.get(), kStartPoint)->getInputConnection(input.put());
    EXPECT_EQ(input.get(), toB.get());
    ZUtils::Ptr<ZShowPlan::TimeConnection> noInput;
    // A connector with no incoming connection yields null here; the connections leaving A's end do
    // not count as its input.
    connectorOf(a.get(), kEndPoint)->getInputConnection(noInput.put());
    EXPECT_FALSE(noInput);
    ZUtils::Ptr<ZShowPlan::TimeConnector> from;
    ZUtils::Ptr<ZShowPlan::TimeConnector> to;
    toB->getFromConnector(from.put());
    toB->getToConnector(to.put());
    // Comparing pointers works because an element hands out the same connector object at every
    // request.
    EXPECT_EQ(from.get(), connectorOf(a.get(), kEndPoint).get());
    EXPECT_EQ(to.get(), connectorOf(b.get(), kStartPoint).get());
    EXPECT_STREQ(toB->getPointName(0), "from");
    EXPECT_STREQ(toB->getPointName(1), "to");
    // Points 0 and 1 are the valid ones; index 2 gives a null name, and setting it fails.
    EXPECT_EQ(toB->getPointName(2), nullptr);
    EXPECT_EQ(toB->setPoint(2, nullptr, 0), ZUtils::kFailure);

    // A connection whose from time is unset pushes unset.
    ZShowPlan::CTimeConnection loose;
    auto d = makeElement("D", Time(0), seconds(1));
    // Attached at its to side alone, so nothing ever gives this connection a from time.
    connectorOf(d.get(), kStartPoint)->addConnection(loose.get(), 1);
    // Setting the duration is what pushes: unset plus 1 s stays unset, and it replaces the 0 that
    // D's start had.
    loose->setDuration(seconds(1));
    Time toTime;
    loose->getToTime(&toTime);
    EXPECT_FALSE(toTime.isSet());
    // startOf returns the raw number, so it is wrapped in a Time again to ask whether it is set.
    EXPECT_FALSE(Time(startOf(d.get())).isSet());

    // Removing a connection clears its point; removing one not there fails.
    auto bStart = connectorOf(b.get(), kStartPoint);
    // A connection is removed by the pair of connection and point index, here 1 for the to side.
    ASSERT_EQ(bStart->removeConnection(toB.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(bStart->removeConnection(toB.get(), 1), ZUtils::kInvalidData);
    ZUtils::Ptr<ZShowPlan::Element> gone;
    uint32_t connectorId = 0;
    toB->getPoint(1, gone.put(), &connectorId);
    EXPECT_FALSE(gone);
    EXPECT_EQ(connectorId, ZShowPlan::kNoPoint);
}

// Counts the notices of one type.
class NoticeCounter final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // A type seen for the first time starts at 0, and so does one that a test merely looks up.
        ++counts[message->getType()];
        return ZUtils::kSuccess;
    }
    std::map<uint32_t, int> counts;
};

TEST(PlanConnections, SettingTheSameTimePostsAndPushesNothing)
{
    ZMessage::CMessageManager manager;
    ZUtils::Ptr<NoticeCounter> counter = ZUtils::make<NoticeCounter>();
    // Subscribed with null instead of one element, as the notices counted below come from both A
    // and B.
    manager->subscribe(nullptr, counter.get());
    auto a = makeElement("A", Time(0), seconds(1));
    auto b = makeElement("B", Time(0), seconds(1));
    auto link = connect(a.get(), kEndPoint, b.get(), kStartPoint, Time(0));
    // Building the elements and the link may leave notices waiting. They are delivered and then
    // cleared, so the counts below start from zero.
    manager->dispatchPosted();
    counter->counts.clear();

    // A already ends at 1 s, so this sets the time it has.
    connectorOf(a.get(), kEndPoint)->setTime(seconds(1), true);
    manager->dispatchPosted();
    EXPECT_EQ(counter->counts[0x201E], 0);
    // A moves from 0-1 s to 1-2 s and pushes B from 1-2 s to 2-3 s: two ends each, four notices.
    connectorOf(a.get(), kEndPoint)->setTime(seconds(2), true);
    manager->dispatchPosted();
    EXPECT_EQ(counter->counts[0x201E], 4); // A moves as a whole (both ends), then B
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    taggable.query(b.get());
    ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
    taggable->addTag("tag", ZShowPlan::kNoPoint, Time(0), tag.put());
    tag->rename("renamed");
    manager->dispatchPosted();
    EXPECT_EQ(counter->counts[0x2014], 1);
    manager->unsubscribe(nullptr, counter.get());
}

// The new names that renamed notices carry, "-" for a notice without one.
class RenameRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // Other notices, such as those for changed times, arrive here too and must not add an
        // entry.
        if (message->getType() != ZShowPlan::kRenamedNotice)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::TextValue> text;
        // The checks run left to right, so field is tested before it is used. Failing at any step
        // adds "-", which keeps one entry for every rename notice.
        if (ZUtils::succeeded(message->getField(ZShowPlan::kNewNameField, field.put())) && field &&
            ZUtils::succeeded(field->getObject<ZStudio::TextValue>(text.put())) && text)
            names.emplace_back(text->getText());
        else
            names.emplace_back("-");
        return ZUtils::kSuccess;
    }
    std::vector<std::string> names;
};

TEST(PlanConnections, ARenamedNoticeCarriesTheNewNameWhereTheHostMakesTextValues)
{
    ZMessage::CMessageManager manager;
    ZUtils::Ptr<RenameRecorder> recorder = ZUtils::make<RenameRecorder>();
    manager->subscribe(nullptr, recorder.get());
    auto element = makeElement("E", Time(0), seconds(2));
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ASSERT_EQ(taggable.query(element.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
    ASSERT_EQ(taggable->addTag("tag", ZShowPlan::kNoPoint, Time(0), tag.put()), ZUtils::kSuccess);
    {
        // The class is registered just for this block; the registration ends with it, so the
        // second rename finds no text value class.
        const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ZStudio::TextValueImpl>> host(
            ZStudio::kTextValueClass, "ZStudio::CTextValue", "The editor host's text value");
        ASSERT_EQ(tag->rename("chorus"), ZUtils::kSuccess);
        // Delivered inside the block, so that everything from the rename to the receiver happens
        // while the class is registered.
        manager->dispatchPosted();
    }
    // Without the host's class the notice still goes, without the name.
    ASSERT_EQ(tag->rename("coda"), ZUtils::kSuccess);
    manager->dispatchPosted();
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"chorus", "-"}));
    EXPECT_STREQ(tag->getName(), "coda");
    // The recorder belongs to this test, so its subscription is taken back before the test ends.
    manager->unsubscribe(nullptr, recorder.get());
}

TEST(PlanElements, IsInsideNestedGroups)
{
    ZShowPlan::CTimelineGroup outer;
    ZShowPlan::CTimelineGroup inner;
    ZShowPlan::CTimelineGroup other;
    auto element = makeElement("E", Time(0), seconds(1));
    ASSERT_EQ(outer->addChild(inner.get()), ZUtils::kSuccess);
    ASSERT_EQ(inner->addChild(element.get()), ZUtils::kSuccess);
    // Being inside holds through every level: the element is a child of inner alone, yet counts as
    // inside outer as well.
    EXPECT_TRUE(element->isInside(inner.get()));
    EXPECT_TRUE(element->isInside(outer.get()));
    EXPECT_FALSE(element->isInside(other.get()));
    // A group is not inside itself, and asking about null answers false.
    EXPECT_FALSE(inner->isInside(inner.get()));
    EXPECT_FALSE(element->isInside(nullptr));
}

} // namespace
} // namespace PlanTest
