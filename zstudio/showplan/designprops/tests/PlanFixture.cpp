/*
 * Writes the small plan that the page tests open, then helps them read the opened copy back
 * through its entries, connectors and times. storePlan works on a database still being written,
 * while the lookups by name work on the one the host has open, so a test writes, opens and only
 * then looks up. The two halves meet only in the stored names. A lifetime plug-in held by a static
 * object lets a test make one deletion fail by setting a string that all tests of the process
 * share.
 */
#include "PlanFixture.h"

#include <gtest/gtest.h>

#include "zscene/Audio.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Database.h"
#include "zutils/ClassFactory.h"
#include "zutils/Implement.h"

namespace PlanTest {

namespace {

// Refuses, as the lifetime plug-in of the 2D audio elements, the host's deletion of the
// one named refusedDeletion().
class RefusingLifetime final : public ZUtils::Implement<ZStudio::UUIDPlugin, ZStudio::LifetimePlugin> {
public:
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override
    {
        return collector->add(1, &ZShowPlan::CPlay2DAudioElement::kCLSID);
    }
    // True lets the deletion go on. The order of the conditions matters: with no name set the
    // object is not queried, and an object that is no entry passes before getName() could be
    // called on a null pointer. With refusedDeletion() set to "x", only an entry named "x" gets
    // false.
    bool checkLifetime(ZUtils::Unknown* object, ZMessage::Message*) override
    {
        ZUtils::Ptr<ZStudio::Entry> entry;
        return refusedDeletion().empty() || ZUtils::failed(entry.query(object)) ||
               refusedDeletion() != entry->getName();
    }
    // The decision is made in checkLifetime alone; once that has agreed, there is nothing left to
    // do or refuse here.
    ZUtils::Result onLifetime(ZUtils::Unknown*, ZMessage::Message*) override { return ZUtils::kSuccess; }
};
// No other code here names this object: it exists for what its construction does during static
// initialisation, so it must stay at namespace scope.
const ZStudio::PluginClass<ZUtils::SingletonFactoryImpl<RefusingLifetime>> sRefusing(
    ZUtils::UUID::literal("{6B0E3C1D-8F2A-4E57-9C14-2D7A5B9E0F31}"), "Test::RefusingLifetime", "Refuses a deletion",
    "test");

} // namespace

std::string& refusedDeletion()
{
    // Constructed on the first call, so the order of static initialisation across files cannot
    // expose an unmade string. The value outlives the test that sets it, so that test has to empty
    // it again.
    static std::string sName;
    return sName;
}

namespace {

// Returns void because the ASSERT macros leave by a plain return. A failed step therefore ends
// only this function and leaves the plan half built.
void storePlan(ZStore::Database* database)
{
    auto plan = createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    auto outer = createStored<ZShowPlan::ElementGroup>(database, "outer", ZShowPlan::CTimelineGroup::kCLSID);
    auto a = createStored<ZShowPlan::Element>(database, "a", ZShowPlan::CJunctionElement::kCLSID);
    auto b = createStored<ZShowPlan::Element>(database, "b", ZShowPlan::CJunctionElement::kCLSID);
    auto fade = createStored<ZShowPlan::Element>(database, "fade", ZShowPlan::CChangeAttributeElement::kCLSID);
    auto link = createStored<ZShowPlan::TimeConnection>(database, "link", ZShowPlan::CTimeConnection::kCLSID);
    auto spare = createStored<ZShowPlan::TimeConnection>(database, "spare", ZShowPlan::CTimeConnection::kCLSID);
    auto hider = createStored<ZShowPlan::HideNodeElement>(database, "hider", ZShowPlan::CHideNodeElement::kCLSID);
    auto lamp = createStored<ZScene::Node>(database, "lamp", ZScene::CTransform::kCLSID);
    auto mic = createStored<ZScene::Microphone>(database, "mic", ZScene::CMicrophone::kCLSID);
    // The steps below use these pointers unchecked. The last four objects are only created: they
    // stay outside the plan's tree, and "spare" joins no connector.
    ASSERT_TRUE(plan && outer && a && b && fade && link && spare && hider && lamp && mic);
    // Moving one end moves the whole element: the ends are placed each alone.
    ZUtils::Ptr<ZShowPlan::TimeElement> span;
    ASSERT_EQ(span.query(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(timeConnectorOf(a.get(), ZShowPlan::kStartPoint)->setTime(ZShowPlan::Time(5000000), false),
              ZUtils::kSuccess);
    ASSERT_EQ(timeConnectorOf(a.get(), ZShowPlan::kEndPoint)->setTime(ZShowPlan::Time(10000000), false),
              ZUtils::kSuccess);
    // Comes after both ends are placed, so that the duration agrees with them: 10000000 - 5000000
    // = 5000000 microseconds.
    ASSERT_EQ(span->updateDuration(), ZUtils::kSuccess);
    ASSERT_EQ(span.query(fade.get()), ZUtils::kSuccess);
    // The start of "fade" is left where it was made, at 0, so setting the duration alone gives 0 s
    // to 2 s.
    ASSERT_EQ(span->setDuration(ZShowPlan::Time(2000000)), ZUtils::kSuccess);
    span = nullptr;
    ASSERT_EQ(outer->addChild(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(plan->addChild(outer.get()), ZUtils::kSuccess);
    ASSERT_EQ(plan->addChild(b.get()), ZUtils::kSuccess);
    ASSERT_EQ(plan->addChild(fade.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ZUtils::Ptr<ZShowPlan::TimeConnector> mark;
    ASSERT_EQ(taggable.query(plan.get()), ZUtils::kSuccess);
    ASSERT_EQ(taggable->addTag("mark", ZShowPlan::kNoPoint, ZShowPlan::Time(0), mark.put()), ZUtils::kSuccess);
    // The second argument says which end of the connection is attached: 0 is the side it leads
    // from, 1 the side it leads to. Swapping them would make a follow b.
    ASSERT_EQ(timeConnectorOf(a.get(), ZShowPlan::kEndPoint)->addConnection(link.get(), 0), ZUtils::kSuccess);
    ASSERT_EQ(timeConnectorOf(b.get(), ZShowPlan::kStartPoint)->addConnection(link.get(), 1), ZUtils::kSuccess);
    // What a's end tells the connection when it moves: b follows it.
    ASSERT_EQ(link->setFromTime(ZShowPlan::Time(10000000)), ZUtils::kSuccess);
}

} // namespace

void writePlan(const std::string& path)
{
    writeDatabase(path, storePlan);
}

std::string nameOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(object);
    return entry ? entry->getName() : "-";
}

// The names run together without a separator: "link" then "spare" gives "<link><spare>", and a
// connector with no connections gives an empty string. Order counts when a test compares the text.
std::string connectionNames(ZShowPlan::Connector* connector)
{
    std::string names;
    for (uint32_t i = 0; i < connector->getConnectionCount(); ++i) {
        ZUtils::Ptr<ZShowPlan::Connection> connection;
        uint32_t end = 0;
        connector->getConnection(i, connection.put(), &end);
        names += "<" + nameOf(connection.get()) + ">";
    }
    return names;
}

// Each step is skipped when the one before gave null, so a null element, a missing point and a
// connector that is no time connector all end in a null result.
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(ZShowPlan::Element* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> result;
    if (element)
        element->getConnector(pointId, connector.put());
    if (connector)
        result.query(connector.get());
    return result;
}

ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(const char* element, uint32_t pointId)
{
    // The temporary returned by objectNamed lives until the whole call is done, so the raw pointer
    // stays valid inside it.
    return timeConnectorOf(objectNamed(element).get(), pointId);
}

int64_t timeOf(const char* element, uint32_t pointId)
{
    // Starting from the unset value lets a missing connector show up as a failed comparison
    // instead of a crash. In the stored plan a's end and b's start both give 10000000.
    ZShowPlan::Time time = ZShowPlan::Time::unset();
    if (ZUtils::Ptr<ZShowPlan::TimeConnector> connector = timeConnectorOf(element, pointId))
        connector->getTime(&time);
    return time.value();
}

ZUtils::Ptr<ZMessage::Message> contextWith(std::initializer_list<std::pair<uint32_t, ZUtils::Unknown*>> objects)
{
    ZMessage::CMessage context;
    context->setType(ZStudio::kCommandContextMessage);
    for (const auto& [id, object] : objects)
        context->addObjectField(id, object);
    // The result needs a reference of its own, because `context` gives up its reference on return.
    return ZUtils::Ptr<ZMessage::Message>(context.get());
}

void sendPeriodic(float seconds)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    // A failure here returns from this helper only; the calling test runs on without the message
    // having been sent.
    ASSERT_TRUE(message && central && messages);
    message->setType(ZStudio::kPeriodicMessage);
    message->addFloatField(ZStudio::kElapsedSecondsField, seconds);
    messages->send(central.get(), nullptr, message.get());
}

} // namespace PlanTest
