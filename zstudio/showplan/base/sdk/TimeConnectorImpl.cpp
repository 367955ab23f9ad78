// Time connectors: their connections, flags and names, and the time they push along
// the connections that leave them.
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zio/StoredCount.h"
#include "zsdescriptions/HostValues.h"

#include "zio/CodedGroup.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplanbase/StoredVersion.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

// Holds a connector's time, flags and attached connections, and passes a new time on. setTime
// stores the value, lets the element react if asked to, posts a notice and then gives the time to
// the connections that leave; an entry's end is 0 where its connection leaves and 1 where it
// arrives. The connection list is filled late: reading delivers into mLoaded, and settle copies
// the usable entries to mConnections before that list is used.
constexpr uint32_t kVersion = 1;

} // namespace

// An empty name is stored as a size of 0 with no value, so reading a size of 0 has to clear the
// old name. Sizes up to 65535 are accepted, in both directions.
ZUtils::Result persistName(ZIO::Codec* codec, const char* group, std::string& name)
{
    ZUtils::Result result = codec->beginGroup(group);
    size_t size = name.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::succeeded(result) && size != 0) {
        // A stored size beyond any name is damage, not a reason to allocate.
        if (size > 0xFFFFu)
            return ZUtils::kInvalidData;
        std::string text = codec->isReading() ? std::string(size, '\0') : name;
        // The length passed leaves room for the terminator: "start" has size 5 and is coded with
        // 6. After reading, the name ends at the first null character.
        result = codec->codeString("value", static_cast<uint32_t>(size + 1), text.data());
        if (ZUtils::succeeded(result) && codec->isReading())
            name = text.c_str();
    } else if (ZUtils::succeeded(result) && codec->isReading()) {
        name.clear();
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup(group);
    return result;
}

// Sets the members directly, so nothing is marked modified. With kBoundary as the sole flag, the
// connector is not deletable, renamable or movable.
ZUtils::Ptr<Connector> TimeConnectorImpl::createBoundary(uint32_t pointId, const char* name, Element* element)
{
    ZUtils::Ptr<TimeConnectorImpl> connector = ZUtils::make<TimeConnectorImpl>();
    connector->mPointId = pointId;
    connector->mName = name;
    connector->mFlags = kBoundary;
    connector->mElement = element;
    return ZUtils::Ptr<Connector>(connector.get());
}

// The tag still has the id kNoPoint stands for in a new connector's place, no name and no element;
// addTag supplies them.
ZUtils::Ptr<TimeConnector> TimeConnectorImpl::createTag()
{
    ZUtils::Ptr<TimeConnectorImpl> connector = ZUtils::make<TimeConnectorImpl>();
    connector->mFlags = kMovable;
    return ZUtils::Ptr<TimeConnector>(connector.get());
}

void TimeConnectorImpl::markElementModified()
{
    if (mElement)
        markModified(mElement);
}

// ElementCore files connectors under their id, and that map key does not follow a change made
// here, so the id should be final before addConnector.
ZUtils::Result TimeConnectorImpl::setPointId(uint32_t pointId)
{
    if (pointId == mPointId)
        return ZUtils::kSuccess;
    mPointId = pointId;
    markElementModified();
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::setName(const char* name)
{
    mName = name ? name : "";
    markElementModified();
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::getElement(Element** out)
{
    return ZUtils::handOut(mElement, out);
}

// The pointer is not counted, so the element has to clear it before it goes away.
ZUtils::Result TimeConnectorImpl::setElement(Element* element)
{
    mElement = element;
    return ZUtils::kSuccess;
}

// Runs once per read, so the first call has to come after the connections were delivered. Of three
// loaded entries, one of them without a connection or marked kNoPoint, two are taken in.
void TimeConnectorImpl::settle()
{
    if (mSettled)
        return;
    mSettled = true;
    for (Entry& entry : mLoaded)
        if (entry.connection && entry.end != kNoPoint)
            mConnections.push_back(entry);
    // Only the references are dropped; the slots stay because the codec was given their addresses.
    for (Entry& entry : mLoaded)
        entry.connection = nullptr;
}

ZUtils::Result TimeConnectorImpl::getConnection(uint32_t index, Connection** out, uint32_t* end)
{
    settle();
    *out = nullptr;
    if (index >= mConnections.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "No connection at that index", gShowPlanLog.id());
    *out = ZUtils::Ptr<Connection>(mConnections[index].connection).detach();
    *end = mConnections[index].end;
    return ZUtils::kSuccess;
}

// Settling first keeps loaded connections ahead of the new one. The connection is then told which
// element and point it is attached to, and the element is informed last, when both sides agree.
ZUtils::Result TimeConnectorImpl::addConnection(Connection* connection, uint32_t end)
{
    settle();
    if (!connection)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No connection to add", gShowPlanLog.id());
    mConnections.push_back({connection, end});
    connection->setPoint(end, mElement, mPointId);
    markElementModified();
    if (mElement)
        mElement->onConnected(this, connection, end);
    return ZUtils::kSuccess;
}

// Matched by connection and end together, because a connection may be attached here with both of
// its ends.
ZUtils::Result TimeConnectorImpl::removeConnection(Connection* connection, uint32_t end)
{
    settle();
    for (uint32_t i = 0; i < mConnections.size(); ++i)
        if (mConnections[i].connection.get() == connection && mConnections[i].end == end)
            return removeConnectionAt(i);
    return ZUtils::raiseError(ZUtils::kInvalidData, "The connection is not attached here", gShowPlanLog.id());
}

ZUtils::Result TimeConnectorImpl::removeConnectionAt(uint32_t index)
{
    settle();
    if (index >= mConnections.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "No connection at that index", gShowPlanLog.id());
    // This copy keeps the connection alive after the erase, for setPoint and for the element's
    // notification.
    Entry entry = mConnections[index];
    mConnections.erase(mConnections.begin() + index);
    entry.connection->setPoint(entry.end, nullptr, kNoPoint);
    markElementModified();
    if (mElement)
        mElement->onDisconnected(this, entry.connection.get(), entry.end);
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::detach()
{
    if (!mElement)
        return ZUtils::raiseError(ZUtils::kFailure, "The connector belongs to no element", gShowPlanLog.id());
    // The element checks that the connector is deletable and may drop the last reference to it, so
    // no member may be used after this call.
    return mElement->removeConnector(this);
}

// Adds the permission check and the notice that setName leaves out. The name is stored before the
// notice goes out, so a receiver that asks the connector gets the new one.
ZUtils::Result TimeConnectorImpl::rename(const char* name)
{
    if (!isRenamable())
        return ZUtils::raiseError(ZUtils::kFailure, "The connector cannot be renamed", gShowPlanLog.id());
    ZUtils::Result result = setName(name);
    if (ZUtils::failed(result))
        return result;
    // The new name travels as the editor host's text value; where there is no host (the
    // main program) the notice goes without it and receivers read the connector's name.
    postNotice(static_cast<Connector*>(this), kRenamedNotice, Connector::kIID, [name](ZMessage::Message* message) {
        ZUtils::Ptr<ZStudio::TextValue> text;
        {
            ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
            text.create(ZStudio::kTextValueClass);
        }
        if (text && ZUtils::succeeded(text->setText(name)))
            message->addObjectField(kNewNameField, text.get());
    });
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::getTime(Time* out)
{
    *out = mTime;
    return ZUtils::kSuccess;
}

// propagate decides only whether the element reacts and is marked modified; leaving connections
// receive the time either way.
ZUtils::Result TimeConnectorImpl::setTime(Time time, bool propagate)
{
    // An unchanged time stops here, which also ends a push that comes back round with the same
    // value.
    if (time == mTime)
        return ZUtils::kSuccess;
    Time old = mTime;
    mTime = time;
    // Held: moving the element or what lies downstream may drop other references.
    ZUtils::Ptr<TimeConnector> self(this);
    if (propagate) {
        ZUtils::Ptr<TimeElement> element;
        if (mElement && ZUtils::succeeded(element.query(mElement)))
            element->connectorTimeChanged(this, old, time);
        markElementModified();
    }
    postNotice(static_cast<Connector*>(this), kTimeChangedNotice, TimeConnector::kIID,
               [time](ZMessage::Message* message) { message->addFloatField(kTimeField, time.toSeconds()); });
    settle();
    // Gathered with references first, because setFromTime can lead back here and change
    // mConnections during the loop.
    std::vector<ZUtils::Ptr<TimeConnection>> leaving;
    for (Entry& entry : mConnections) {
        ZUtils::Ptr<TimeConnection> connection;
        if (entry.end == 0 && ZUtils::succeeded(connection.query(entry.connection.get())))
            leaving.push_back(connection);
    }
    // Uses mTime instead of the argument: if the element's reaction set this connector again, the
    // latest time is what goes out.
    for (auto& connection : leaving)
        connection->setFromTime(mTime);
    return ZUtils::kSuccess;
}

// Returns the first connection that arrives here. Having none is a success with a null result.
ZUtils::Result TimeConnectorImpl::getInputConnection(TimeConnection** out)
{
    settle();
    *out = nullptr;
    for (Entry& entry : mConnections)
        if (entry.end == 1)
            return entry.connection->queryInterface(TimeConnection::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::getLimits(Time* min, Time* max)
{
    *min = mMin;
    *max = mMax;
    return ZUtils::kSuccess;
}

// The limits are kept and announced, but setTime does not apply them, and they are not part of the
// stored record.
ZUtils::Result TimeConnectorImpl::setLimits(Time min, Time max)
{
    mMin = min;
    mMax = max;
    postNotice(static_cast<Connector*>(this), kLimitsChangedNotice, TimeConnector::kIID,
               [min, max](ZMessage::Message* message) {
                   message->addFloatField(kMinField, min.toSeconds());
                   message->addFloatField(kMaxField, max.toSeconds());
               });
    return ZUtils::kSuccess;
}

// Touches one bit and leaves the rest: turning on 0x1 over 0x100 gives 0x101. Setting a flag to
// the value it has does not mark the element modified.
ZUtils::Result TimeConnectorImpl::setFlag(uint32_t bit, bool on)
{
    uint32_t flags = on ? (mFlags | bit) : (mFlags & ~bit);
    if (flags == mFlags)
        return ZUtils::kSuccess;
    mFlags = flags;
    markElementModified();
    return ZUtils::kSuccess;
}

ZUtils::Result TimeConnectorImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    *info = {kCLSID, kVersion};
    return ZUtils::kSuccess;
}

// The sequence of id, name, connections and flags is the stored format for both directions.
ZUtils::Result TimeConnectorImpl::persistConnector(ZIO::Codec* codec)
{
    ZUtils::Result result = persistVersion(codec, kVersion);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("id", &mPointId);
    if (ZUtils::succeeded(result))
        result = persistName(codec, "name", mName);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("connections");
    // A connector read and not touched since still holds its connections as loaded:
    // the count written must be that of the connections written below.
    if (!codec->isReading())
        settle();
    size_t size = mConnections.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mConnections.clear();
        mLoaded.clear();
        // Sized once before any slot is handed to the codec, since growing the vector later would
        // move slots that are still awaiting their connection.
        mLoaded.resize(size);
        for (Entry& entry : mLoaded) {
            // Marked as failed up front; the real end is filled in only after the connection, its
            // end and the closing of the group all succeeded.
            entry.end = kNoPoint;
            uint32_t end = 0;
            if (ZUtils::failed(codec->beginGroup("element")))
                continue;
            ZUtils::Result read =
                codec->codeObject("connection", nullptr, Connection::kIID, entry.connection.putVoid(), 4);
            if (ZUtils::succeeded(read))
                read = codec->codeUInt32("pointId", &end);
            // The group is closed whatever was read in it, so the next entry is found.
            ZUtils::Result closed = codec->endGroup("element");
            if (ZUtils::succeeded(read) && ZUtils::succeeded(closed))
                entry.end = end;
        }
        // Leaves the copying to the first use of the list, when connections that arrive late are
        // in their slots.
        mSettled = false;
    } else {
        for (Entry& entry : mConnections) {
            Connection* connection = entry.connection.get();
            result = codec->beginGroup("element");
            if (ZUtils::succeeded(result))
                result = codec->codeObject("connection", nullptr, Connection::kIID,
                                           reinterpret_cast<void**>(&connection), 4);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("pointId", &entry.end);
            if (ZUtils::succeeded(result))
                result = codec->endGroup("element");
            if (ZUtils::failed(result))
                return result;
        }
    }
    result = codec->endGroup("connections");
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("flags", &mFlags);
    return result;
}

// Accepts its own version only. The time lies outside the inner connector group and is assigned
// after a complete read, so a failure leaves the old time.
ZUtils::Result TimeConnectorImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    return ZIO::codeInGroup(codec, "TimeConnectorImplBase", [&] {
        ZUtils::Result result = persistVersion(codec, kVersion);
        if (ZUtils::succeeded(result))
            result = ZIO::codeInGroup(codec, "ConnectorImplBase", [&] { return persistConnector(codec); });
        int64_t time = mTime.value();
        if (ZUtils::succeeded(result))
            result = codec->codeInt64("time", &time);
        if (ZUtils::succeeded(result) && codec->isReading())
            mTime = Time(time);
        return result;
    });
}

} // namespace ZShowPlan
