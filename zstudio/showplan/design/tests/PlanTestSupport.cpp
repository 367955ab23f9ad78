// The recording element and the plan helpers of the tests.
#include "PlanTestSupport.h"

#include <stdio.h>

#include "zio/CodedGroup.h"
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace PlanTest {

namespace {

// Registered during static initialization, before a test body runs, because makeElement creates
// its elements through this class id.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RecordingElement>> sRecording(
    kRecordingElementClass, "PlanTest::RecordingElement", "A timeline element that records its executor's calls");

std::string at(const std::string& what, Time time)
{
    // %g keeps six significant digits, so the text always fits: 1500000 becomes " 1.5", while
    // 1234567 is rounded to " 1.23457". Expected strings must use the rounded form.
    char text[32];
    snprintf(text, sizeof(text), " %g", static_cast<double>(time.value()) / 1000000.0);
    return what + text;
}

} // namespace

// One list serves the whole process, and nothing here empties it. A test that compares the full
// list has to clear what earlier tests left.
std::vector<std::string>& events()
{
    static std::vector<std::string> all;
    return all;
}

// Hands out this same object on every call, so executors of one element share its name and its
// answer function.
ZUtils::Result RecordingElement::createExecutor(ZShowPlan::TimeElementExecutor** out)
{
    return queryInterface(ZShowPlan::TimeElementExecutor::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result RecordingElement::resume(Time current)
{
    events().push_back(at(name + " resume", current));
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingElement::start()
{
    events().push_back(name + " start");
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingElement::tick(Time current)
{
    events().push_back(at(name + " tick", current));
    // The event is recorded before the answer function runs, so that function already finds its
    // own tick in events(). The test for an empty function matters, since calling one throws.
    return answer ? answer(current) : ZUtils::kSuccess;
}

ZUtils::Result RecordingElement::stop()
{
    events().push_back(name + " stop");
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingElement::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kRecordingElementClass, 1};
    return ZUtils::kSuccess;
}

// The answer function is not stored, so a loaded element falls back to answering kSuccess from
// tick. The name is coded after the group and skipped when the group fails.
ZUtils::Result RecordingElement::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result =
        ZIO::codeInGroup(codec, "TaggableElementImplBase", [&] { return mCore.persistTaggable(codec); });
    if (ZUtils::succeeded(result))
        result = ZShowPlan::persistName(codec, "name", name);
    return result;
}

ZUtils::Result RecordingElement::onLoaded()
{
    mCore.rebind();
    return ZUtils::kSuccess;
}

// The query shows that the object has an executor, not that it is a RecordingElement, so pass
// recording elements here. The returned pointer holds no reference; the caller must keep the
// element alive while using it.
RecordingElement* recordingOf(ZUtils::Unknown* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    if (!element || ZUtils::failed(executor.query(element)))
        return nullptr;
    return static_cast<RecordingElement*>(executor.get());
}

ZUtils::Ptr<ZShowPlan::TimeElement> makeElement(const char* name, Time start, Time duration)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> element(kRecordingElementClass);
    recordingOf(element.get())->name = name;
    // Both ends are put at the start first, so setDuration stretches an element of no length:
    // start 1 s and duration 4 s give an end of 5 s.
    connectorOf(element.get(), ZShowPlan::kStartPoint)->setTime(start, false);
    connectorOf(element.get(), ZShowPlan::kEndPoint)->setTime(start, false);
    element->setDuration(duration);
    return element;
}

// Null when the element has no connector under that id or the connector is not a timed one. The
// element itself must not be null.
ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(ZShowPlan::Element* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    element->getConnector(pointId, connector.put());
    if (connector)
        timed.query(connector.get());
    return timed;
}

ZUtils::Ptr<ZShowPlan::TimeConnection> connect(ZShowPlan::Element* from, uint32_t fromPoint, ZShowPlan::Element* to,
                                               uint32_t toPoint, Time delay,
                                               ZUtils::Ptr<ZShowPlan::TimeConnection> connection)
{
    if (!connection)
        connection = ZShowPlan::CTimeConnection();
    auto fromConnector = connectorOf(from, fromPoint);
    // Point 0 is the from side and point 1 the to side. Both are attached before the time and the
    // delay are set, so that these reach the target: from 2 s with a delay of 0.5 s puts it at 2.5
    // s.
    connectorOf(from, fromPoint)->addConnection(connection.get(), 0);
    connectorOf(to, toPoint)->addConnection(connection.get(), 1);
    Time fromTime;
    fromConnector->getTime(&fromTime);
    connection->setFromTime(fromTime);
    connection->setDuration(delay);
    return connection;
}

int64_t startOf(ZShowPlan::Element* element)
{
    // Starting from unset keeps a time that was never written from reading as a real 0.
    Time time = Time::unset();
    connectorOf(element, ZShowPlan::kStartPoint)->getTime(&time);
    return time.value();
}

int64_t endOf(ZShowPlan::Element* element)
{
    Time time = Time::unset();
    connectorOf(element, ZShowPlan::kEndPoint)->getTime(&time);
    return time.value();
}

} // namespace PlanTest
