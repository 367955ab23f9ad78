// Element behaviour shared by every plan element: connectors, parent, duration, tags,
// and the movement of an element as a whole when one of its ends is moved.
#include "zsshowplanbase/ElementCore.h"
#include "zio/StoredCount.h"

#include "zio/CodedGroup.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplanbase/StoredVersion.h"
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zutils/Collectors.h"
#include "zutils/Identity.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

// Keeps an element's connectors in a map by point id and holds the timing rules that tie them
// together. A moved connector reports through connectorTimeChanged, which shifts the others when
// an end moved and then tells the parent group; setDuration works the other way, from a new length
// to whichever end is free to move. Connectors, notices and the parent are given mSelf as the
// element. Adding or removing a connector changes the map first, then marks the element modified,
// then posts the notice. The three persist methods nest, each wrapping the record of the simpler
// one.
constexpr uint32_t kVersion = 1;

ZUtils::Result badArgument(const char* what)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, what, gShowPlanLog.id());
}

} // namespace

// TimeConnectorImpl keeps its element as a plain pointer without a reference, so a connector that
// lives on must have that pointer cleared here.
ElementCore::~ElementCore()
{
    // A connector may outlive its element (a connection, a pending notice or an editor
    // holds it): it forgets the element, so that asking it for its element afterwards
    // answers none.
    for (auto& [pointId, connector] : mConnectors)
        if (connector)
            connector->setElement(nullptr);
}

ZUtils::Result ElementCore::getConnector(uint32_t pointId, Connector** out)
{
    auto found = mConnectors.find(pointId);
    if (found != mConnectors.end())
        *out = ZUtils::Ptr<Connector>(found->second).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ElementCore::getConnectors(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (auto& [pointId, connector] : mConnectors) {
        ZUtils::Unknown* item = connector.get();
        if (item)
            collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// Takes out a connector only if it is deletable, names this element as its own and is the very
// object filed under its point id; another connector that merely has the same id is refused.
ZUtils::Result ElementCore::removeConnector(Connector* connector)
{
    if (!connector || !connector->isDeletable())
        return badArgument("The connector cannot be removed");
    ZUtils::Ptr<Element> owner;
    connector->getElement(owner.put());
    auto found = mConnectors.find(connector->getPointId());
    if (owner.get() != mSelf || found == mConnectors.end() || found->second.get() != connector)
        return badArgument("The connector is not one of the element's");
    // Read now, because the erase below may drop the last reference to the connector.
    uint32_t pointId = connector->getPointId();
    connector->setElement(nullptr);
    mConnectors.erase(found);
    markModified(mSelf);
    postNotice(mSelf, kConnectorNotice, Element::kIID, [pointId](ZMessage::Message* message) {
        message->addBoolField(kAddedField, false);
        message->addIntField(kPointIdField, static_cast<int32_t>(pointId));
    });
    return ZUtils::kSuccess;
}

// Refuses an id already in the map, since assigning to it would replace the connector filed there.
ZUtils::Result ElementCore::addConnector(Connector* connector)
{
    if (!connector || mConnectors.count(connector->getPointId()) != 0)
        return badArgument("The element has a connector under that point id");
    uint32_t pointId = connector->getPointId();
    mConnectors[pointId] = connector;
    connector->setElement(mSelf);
    markModified(mSelf);
    postNotice(mSelf, kConnectorNotice, Element::kIID, [pointId](ZMessage::Message* message) {
        message->addBoolField(kAddedField, true);
        message->addIntField(kPointIdField, static_cast<int32_t>(pointId));
    });
    return ZUtils::kSuccess;
}

ZUtils::Result ElementCore::getParent(ElementGroup** out)
{
    *out = nullptr;
    if (mParent.isEmpty())
        return ZUtils::kSuccess;
    mParent.resolve(ElementGroup::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

// The parent is held as an uncounted WeakRef, so a child does not keep its group alive. A null
// group clears the parent, and setting the same parent again leaves the element unmodified.
ZUtils::Result ElementCore::setParent(ElementGroup* group)
{
    WeakRef reference;
    reference.set(group);
    if (reference == mParent)
        return ZUtils::kSuccess;
    mParent = reference;
    markModified(mSelf);
    return ZUtils::kSuccess;
}

// Climbs one parent per call until the group is met or an element without a parent ends the
// search. An element is not inside itself: with A in B in C, A is inside B and C, while B is
// inside C only.
bool ElementCore::isInside(ElementGroup* group)
{
    if (!group) {
        badArgument("No group to look in");
        return false;
    }
    // Identities are compared instead of the pointers passed in, because one object can be reached
    // through different interface pointers.
    ZUtils::Unknown* wanted = ZUtils::identityOf(group);
    if (wanted == ZUtils::identityOf(mSelf))
        return false;
    ZUtils::Ptr<ElementGroup> parent;
    getParent(parent.put());
    if (!parent)
        return false;
    if (ZUtils::identityOf(parent.get()) == wanted)
        return true;
    return parent->isInside(group);
}

// Serves attaching and detaching alike, told apart by connected. The parent hears of it before the
// subscribers do, and a null connector is reported as kNoPoint.
ZUtils::Result ElementCore::onConnected(Connector* connector, Connection* connection, uint32_t end, bool connected)
{
    tellParent();
    uint32_t pointId = connector ? connector->getPointId() : kNoPoint;
    postNotice(mSelf, kConnectionNotice, Element::kIID, [=](ZMessage::Message* message) {
        message->addBoolField(kAddedField, connected);
        message->addObjectField(kConnectionField, connection);
        message->addIntField(kEndField, static_cast<int32_t>(end));
        message->addIntField(kPointIdField, static_cast<int32_t>(pointId));
    });
    return ZUtils::kSuccess;
}

ZUtils::Result ElementCore::getDuration(Time* out)
{
    *out = mDuration;
    return ZUtils::kSuccess;
}

// Fits one end to the new length: the end connector by default, the start only when a connection
// drives the end alone. With start at 2 s and end at 5 s, a duration of 4 s puts the end at 6 s;
// if the end is driven, the start goes to 1 s instead. With both driven, nothing changes.
ZUtils::Result ElementCore::setDuration(Time duration)
{
    if (duration == mDuration)
        return ZUtils::kSuccess;
    bool startDriven = hasInputConnection(kStartPoint);
    bool endDriven = hasInputConnection(kEndPoint);
    if (startDriven && endDriven)
        return badArgument("Both ends of the element are fixed by connections");
    mDuration = duration;
    ZUtils::Ptr<TimeConnector> start;
    ZUtils::Ptr<TimeConnector> end;
    getTimeConnector(kStartPoint, start.put());
    getTimeConnector(kEndPoint, end.put());
    // Both calls pass propagate as false to keep connectorTimeChanged out: it would shift the
    // opposite end by the same amount and so bring back the old length.
    if (startDriven || !endDriven) {
        if (end)
            end->setTime(startTime() + duration, false);
    } else if (start) {
        start->setTime(endTime() - duration, false);
    }
    markModified(mSelf);
    tellParent();
    return ZUtils::kSuccess;
}

// Success does not mean a connector was found: an unknown id, or a connector without the
// TimeConnector interface, leaves the result null, so callers test the pointer.
ZUtils::Result ElementCore::getTimeConnector(uint32_t pointId, TimeConnector** out)
{
    *out = nullptr;
    auto found = mConnectors.find(pointId);
    if (found != mConnectors.end() && found->second)
        found->second->queryInterface(TimeConnector::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

ZUtils::Result ElementCore::shiftAllBut(uint32_t except, Time delta)
{
    if (!delta.isSet())
        return badArgument("No time to shift the connectors by");
    // The connectors are gathered first: shifting pushes times along connections,
    // which may come back to this element.
    std::vector<ZUtils::Ptr<TimeConnector>> others;
    for (auto& [pointId, connector] : mConnectors) {
        ZUtils::Ptr<TimeConnector> timed;
        if (pointId != except && connector && ZUtils::succeeded(timed.query(connector.get())))
            others.push_back(timed);
    }
    // With propagate false a move does not start another shift of this element, yet connections
    // leaving these connectors still receive the new times. Connectors whose time is unset stay
    // unset.
    for (auto& connector : others) {
        Time time;
        connector->getTime(&time);
        if (time.isSet())
            connector->setTime(time + delta, false);
    }
    return ZUtils::kSuccess;
}

// The calling connector already holds newTime, so a failure reports the move without undoing it.
// Moving an end carries the whole element along: start from 1 s to 3 s takes a tag at 2 s to 4 s
// and the end at 5 s to 7 s. Any other connector moves alone and has to lie between start and end,
// both included.
ZUtils::Result ElementCore::connectorTimeChanged(Connector* connector, Time oldTime, Time newTime)
{
    Time delta = newTime - oldTime;
    ZUtils::Result result = ZUtils::kSuccess;
    uint32_t pointId = connector ? connector->getPointId() : kNoPoint;
    if (!newTime.isSet()) {
        result = ZUtils::kFailure;
    } else if (pointId == kStartPoint || pointId == kEndPoint) {
        uint32_t other = pointId == kStartPoint ? kEndPoint : kStartPoint;
        // An opposite end driven by a connection has its time set from there, so it is not shifted
        // and neither is anything else.
        if (hasInputConnection(other))
            result = ZUtils::kFailure;
        else
            result = shiftAllBut(pointId, delta);
    } else {
        Time start = startTime();
        Time end = endTime();
        if (!start.isSet() || !end.isSet() || newTime < start || newTime > end)
            result = ZUtils::kFailure;
    }
    tellParent();
    return result;
}

// Derives the duration from the two ends without moving them: 2 s and 7 s give 5 s. If either
// connector is missing there is no length to measure, and the duration becomes unset.
ZUtils::Result ElementCore::updateDuration()
{
    ZUtils::Ptr<TimeConnector> start;
    ZUtils::Ptr<TimeConnector> end;
    getTimeConnector(kStartPoint, start.put());
    getTimeConnector(kEndPoint, end.put());
    if (!start || !end) {
        mDuration = Time::unset();
        return ZUtils::kSuccess;
    }
    Time startAt = Time::unset();
    Time endAt = Time::unset();
    start->getTime(&startAt);
    end->getTime(&endAt);
    mDuration = endAt - startAt;
    return ZUtils::kSuccess;
}

// Places a tag at an offset from the start, limited to the element's length: with start at 2 s and
// a duration of 5 s, an offset of 9 s is cut to 5 s and the tag lands at 7 s. An element without a
// duration takes no tags.
ZUtils::Result ElementCore::addTag(const char* name, uint32_t pointId, Time offset, TimeConnector** out)
{
    *out = nullptr;
    // kNoPoint asks for the first free id: if kFirstTagPoint and the id after it are taken, the
    // tag gets kFirstTagPoint + 2.
    if (pointId == kNoPoint) {
        pointId = kFirstTagPoint;
        while (mConnectors.count(pointId) != 0)
            ++pointId;
    }
    if (!mDuration.isSet())
        return ZUtils::kFailure;
    if (offset < Time(0))
        offset = Time(0);
    if (offset > mDuration)
        offset = mDuration;
    ZUtils::Ptr<TimeConnector> tag = TimeConnectorImpl::createTag();
    if (!tag)
        return ZUtils::kFailure;
    // The tag is set up while it belongs to no element, so these calls mark nothing modified;
    // addConnector does that once. It also refuses a pointId already in use, and the tag is then
    // released.
    tag->setPointId(pointId);
    tag->setName(name);
    tag->setDeletable(true);
    tag->setRenamable(true);
    Time start = mConnectors.count(kStartPoint) != 0 ? startTime() : Time(0);
    tag->setTime(start + offset, false);
    if (ZUtils::failed(addConnector(tag.get())))
        return ZUtils::kFailure;
    *out = tag.detach();
    return ZUtils::kSuccess;
}

// Fills both slots directly, without a modified mark or a notice.
void ElementCore::createDefaultConnectors()
{
    mConnectors[kStartPoint] = TimeConnectorImpl::createBoundary(kStartPoint, "start", mSelf);
    mConnectors[kEndPoint] = TimeConnectorImpl::createBoundary(kEndPoint, "end", mSelf);
}

// Skips addConnector's duplicate check, modified mark and notice, and replaces a connector already
// filed under the id. The connector must not be null.
void ElementCore::enterConnector(Connector* connector)
{
    mConnectors[connector->getPointId()] = connector;
    connector->setElement(mSelf);
}

Time ElementCore::startTime()
{
    ZUtils::Ptr<TimeConnector> connector;
    getTimeConnector(kStartPoint, connector.put());
    Time time;
    if (connector)
        connector->getTime(&time);
    return time;
}

Time ElementCore::endTime()
{
    ZUtils::Ptr<TimeConnector> connector;
    getTimeConnector(kEndPoint, connector.put());
    Time time;
    if (connector)
        connector->getTime(&time);
    return time;
}

// getInputConnection succeeds even when there is no input, so the pointer decides here, not the
// result.
bool ElementCore::hasInputConnection(uint32_t pointId)
{
    ZUtils::Ptr<TimeConnector> connector;
    getTimeConnector(pointId, connector.put());
    if (!connector)
        return false;
    ZUtils::Ptr<TimeConnection> input;
    connector->getInputConnection(input.put());
    return static_cast<bool>(input);
}

// Leaves the other connectors and mDuration as they are; updateDuration brings the duration back
// in line with the ends.
void ElementCore::setBoundaryTime(uint32_t pointId, Time time)
{
    ZUtils::Ptr<TimeConnector> connector;
    getTimeConnector(pointId, connector.put());
    if (connector)
        connector->setTime(time, false);
}

void ElementCore::tellParent()
{
    ZUtils::Ptr<ElementGroup> parent;
    getParent(parent.put());
    if (parent)
        parent->childChanged(mSelf);
}

// Reading and writing share one sequence of calls, so their order and the group names are the
// stored format.
ZUtils::Result ElementCore::persistElement(ZIO::Codec* codec)
{
    ZUtils::Result result = persistVersion(codec, kVersion);
    if (ZUtils::succeeded(result))
        result = mParent.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("connectors");
    if (ZUtils::failed(result))
        return result;
    size_t size = mConnectors.size();
    result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // Read into the map's own slots: a stored connector may be delivered after
        // this record was read, and map entries keep their place.
        mConnectors.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t pointId = 0;
            if (ZUtils::failed(codec->codeUInt32("key", &pointId)))
                continue;
            ZUtils::Ptr<Connector>& slot = mConnectors[pointId];
            result = codec->codeObject("value", nullptr, Connector::kIID, slot.putVoid(), 4);
            // The slot was made before the read, so it is erased on failure to leave no empty
            // connector under this id.
            if (ZUtils::failed(result)) {
                mConnectors.erase(pointId);
                return result;
            }
        }
    } else {
        for (auto& [key, connector] : mConnectors) {
            // A copy, because map keys are const and the codec takes a pointer it can write
            // through.
            uint32_t pointId = key;
            Connector* value = connector.get();
            result = codec->codeUInt32("key", &pointId);
            if (ZUtils::succeeded(result))
                result = codec->codeObject("value", nullptr, Connector::kIID, reinterpret_cast<void**>(&value), 4);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("connectors");
}

// Duration and the flag pass through locals, so the members change only once the whole record has
// been read. The flag is written as 0 or 1, and a nonzero byte reads as true.
ZUtils::Result ElementCore::persistTime(ZIO::Codec* codec)
{
    ZUtils::Result result = persistVersion(codec, kVersion);
    if (ZUtils::succeeded(result))
        result = ZIO::codeInGroup(codec, "ElementImplBase", [&] { return persistElement(codec); });
    int64_t duration = mDuration.value();
    if (ZUtils::succeeded(result))
        result = codec->codeInt64("duration", &duration);
    uint8_t canSet = mCanSetDuration ? 1 : 0;
    if (ZUtils::succeeded(result))
        result = codec->codeUInt8("canSetDuration", &canSet);
    if (ZUtils::succeeded(result) && codec->isReading()) {
        mDuration = Time(duration);
        mCanSetDuration = canSet != 0;
    }
    return result;
}

ZUtils::Result ElementCore::persistTaggable(ZIO::Codec* codec)
{
    ZUtils::Result result = persistVersion(codec, kVersion);
    if (ZUtils::succeeded(result))
        result = ZIO::codeInGroup(codec, "TimeElementImplBase", [&] { return persistTime(codec); });
    return result;
}

// A TimeConnectorImpl record does not contain its element, so loaded connectors need this before
// they can reach it. Empty slots are skipped.
void ElementCore::rebind()
{
    for (auto& [pointId, connector] : mConnectors)
        if (connector)
            connector->setElement(mSelf);
}

} // namespace ZShowPlan
