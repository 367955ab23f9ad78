// Time connections: their two points (element and connector) and the delayed time
// they push from the "from" connector to the "to" connector.
#include "TimeConnectionImpl.h"

#include "zio/CodedGroup.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplanbase/StoredVersion.h"
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

namespace {

// Links two elements in time by holding a "from" and a "to" point and passing a delayed time from
// one to the other. When a held time changes, changeTime stores it and pushToTime adds the
// duration to the from time and sets the sum on the connector at the "to" point. That connector is
// looked up on each push, from the point's weak element reference and connector id. Reading a
// stored connection restores the points and times without pushing.
constexpr uint32_t kVersion = 1;

} // namespace

// Creates the points in id order, because lookups use the point id as the index into mPoints.
TimeConnectionImpl::TimeConnectionImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    mPoints.push_back({0, "from", {}, kNoPoint});
    mPoints.push_back({1, "to", {}, kNoPoint});
}

int32_t TimeConnectionImpl::pointIndex(uint32_t pointId) const
{
    return pointId <= 1 ? static_cast<int32_t>(pointId) : -1;
}

// An id other than 0 or 1 is a plain failure. A valid id can still lack its point after a read
// that dropped records, and that raises an error. The pointer given out holds until mPoints is
// replaced.
ZUtils::Result TimeConnectionImpl::checkedPoint(uint32_t pointId, Point** out)
{
    int32_t index = pointIndex(pointId);
    if (index < 0)
        return ZUtils::kFailure;
    if (static_cast<size_t>(index) >= mPoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "The connection lacks that point", gShowPlanLog.id());
    *out = &mPoints[static_cast<size_t>(index)];
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::setPoint(uint32_t pointId, Element* element, uint32_t connectorId)
{
    Point* point = nullptr;
    ZUtils::Result result = checkedPoint(pointId, &point);
    if (ZUtils::failed(result))
        return result;
    // Wrapped first so that it can be compared with the held reference; setting the same element
    // and connector again does not mark the plan modified.
    WeakRef reference;
    reference.set(element);
    if (reference == point->element && connectorId == point->connectorId)
        return ZUtils::kSuccess;
    point->element = reference;
    point->connectorId = connectorId;
    markModified(static_cast<TimeConnection*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::getPointIds(ZUtils::UInt32Collector** out)
{
    *out = nullptr;
    ZUtils::CUInt32Collector ids;
    if (!ids)
        return ZUtils::kFailure;
    for (Point& point : mPoints)
        ids->add(1, &point.pointId);
    *out = ids.detach();
    return ZUtils::kSuccess;
}

// Success does not promise an element: an empty point gives null with kSuccess, and the result of
// resolving the reference is not passed on. Callers must test the pointer.
ZUtils::Result TimeConnectionImpl::getPoint(uint32_t pointId, Element** element, uint32_t* connectorId)
{
    *element = nullptr;
    Point* point = nullptr;
    ZUtils::Result result = checkedPoint(pointId, &point);
    if (ZUtils::failed(result))
        return result;
    if (!point->element.isEmpty())
        point->element.resolve(Element::kIID, reinterpret_cast<void**>(element));
    *connectorId = point->connectorId;
    return ZUtils::kSuccess;
}

// Passes on getPoint's success when there is no element, so a null connector with kSuccess means
// the point is not attached.
ZUtils::Result TimeConnectionImpl::getPointConnector(uint32_t pointId, Connector** out)
{
    *out = nullptr;
    ZUtils::Ptr<Element> element;
    uint32_t connectorId = kNoPoint;
    ZUtils::Result result = getPoint(pointId, element.put(), &connectorId);
    if (ZUtils::failed(result) || !element)
        return result;
    return element->getConnector(connectorId, out);
}

// The text belongs to the point, so the pointer must not be kept across a read, which replaces the
// points. An unknown or absent point gives null.
const char* TimeConnectionImpl::getPointName(uint32_t pointId)
{
    int32_t index = pointIndex(pointId);
    if (index < 0 || static_cast<size_t>(index) >= mPoints.size())
        return nullptr;
    return mPoints[static_cast<size_t>(index)].name.c_str();
}

ZUtils::Result TimeConnectionImpl::getDuration(Time* out)
{
    *out = mDuration;
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::getFromTime(Time* out)
{
    *out = mFromTime;
    return ZUtils::kSuccess;
}

// `held` has to be one of the times pushToTime adds up, or the change would not reach the "to"
// connector. It is stored before the push for the same reason. An equal time returns early,
// without a push or a modified mark.
ZUtils::Result TimeConnectionImpl::changeTime(Time& held, Time time)
{
    if (time == held)
        return ZUtils::kSuccess;
    held = time;
    pushToTime();
    markModified(static_cast<TimeConnection*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::getToTime(Time* out)
{
    *out = mToTime;
    return ZUtils::kSuccess;
}

void TimeConnectionImpl::pushToTime()
{
    // A from time of 200 and a duration of 50 give 250. If either is unset the sum is unset, and
    // that is pushed too. The sum is kept even when no connector is there to receive it.
    mToTime = mFromTime + mDuration;
    ZUtils::Ptr<TimeConnector> to;
    timeConnector(1, to.put());
    if (to)
        to->setTime(mToTime, true);
}

// Gives null with kSuccess when the point is not attached or its connector is not a TimeConnector.
ZUtils::Result TimeConnectionImpl::timeConnector(uint32_t pointId, TimeConnector** out)
{
    *out = nullptr;
    ZUtils::Ptr<Connector> connector;
    ZUtils::Result result = getPointConnector(pointId, connector.put());
    if (ZUtils::failed(result) || !connector)
        return result;
    connector->queryInterface(TimeConnector::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::getFromConnector(TimeConnector** out)
{
    return timeConnector(0, out);
}

ZUtils::Result TimeConnectionImpl::getToConnector(TimeConnector** out)
{
    return timeConnector(1, out);
}

ZUtils::Result TimeConnectionImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, kVersion};
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectionImpl::persistPoints(ZIO::Codec* codec)
{
    ZUtils::Result result = persistVersion(codec, kVersion);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("points");
    // Holds the count to write; when reading, the codec replaces it with the stored one.
    size_t size = mPoints.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Only the two points of a time connection exist; a larger count is damage.
        if (size > 2)
            return ZUtils::kInvalidData;
        // Records are gathered aside and replace mPoints once the loop is done. One that fails to
        // read is left out, so fewer than two points may remain.
        std::vector<Point> read;
        for (size_t i = 0; i < size; ++i) {
            Point point{0, {}, {}, kNoPoint};
            if (ZUtils::failed(codec->beginGroup("element")))
                continue;
            ZUtils::Result entry = codec->codeUInt32("pointId", &point.pointId);
            if (ZUtils::succeeded(entry))
                entry = persistName(codec, "name", point.name);
            if (ZUtils::succeeded(entry))
                entry = point.element.persist(codec, "element");
            if (ZUtils::succeeded(entry))
                entry = codec->codeUInt32("connectorId", &point.connectorId);
            // The group is closed whatever was read in it, so the next record is found.
            ZUtils::Result closed = codec->endGroup("element");
            if (ZUtils::succeeded(entry) && ZUtils::succeeded(closed))
                read.push_back(point);
        }
        mPoints = read;
    } else {
        // Unlike reading, writing gives up at the first failure, so a connection is not reported
        // as stored with a point missing.
        for (Point& point : mPoints) {
            result = codec->beginGroup("element");
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("pointId", &point.pointId);
            if (ZUtils::succeeded(result))
                result = persistName(codec, "name", point.name);
            if (ZUtils::succeeded(result))
                result = point.element.persist(codec, "element");
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("connectorId", &point.connectorId);
            if (ZUtils::succeeded(result))
                result = codec->endGroup("element");
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("points");
}

// Nests the points inside "ConnectionImplBase" and that inside "TimeConnectionImplBase", each with
// a version of its own. The order of the calls is the stored layout, so it must stay the same for
// reading and writing.
ZUtils::Result TimeConnectionImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    return ZIO::codeInGroup(codec, "TimeConnectionImplBase", [&] {
        ZUtils::Result result = persistVersion(codec, kVersion);
        if (ZUtils::succeeded(result))
            result = ZIO::codeInGroup(codec, "ConnectionImplBase", [&] { return persistPoints(codec); });
        // The codec works on plain integers, so the times pass through this array. When reading,
        // they are taken over together after all three succeeded; a failure leaves the held times
        // as they were.
        int64_t times[3] = {mDuration.value(), mFromTime.value(), mToTime.value()};
        const char* names[3] = {"duration", "fromTime", "toTime"};
        for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i)
            result = codec->codeInt64(names[i], &times[i]);
        if (ZUtils::succeeded(result) && codec->isReading()) {
            mDuration = Time(times[0]);
            mFromTime = Time(times[1]);
            mToTime = Time(times[2]);
        }
        return result;
    });
}

} // namespace ZShowPlan
