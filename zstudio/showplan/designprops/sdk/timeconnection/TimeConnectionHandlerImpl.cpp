/*
 * Creates time connections between two time connectors and changes their durations, with each
 * change recorded for undo. The commands turn numbered context fields into objects and call the
 * service, which checks that the objects may be changed, applies the change and hands an action to
 * the action manager. A creation is a compound step made of the new object, its duration and its
 * two links. The duration action refers to its connection through the host entry and absorbs later
 * changes of the same connection, so a run of edits can be undone as one.
 */
#include "TimeConnectionHandlerImpl.h"

#include "common/PlanContext.h"
#include "connection/ConnectionHandlerImpl.h"
#include "element/ElementActions.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/PlanWalk.h"

namespace ZShowPlan {

namespace {

// Expects a connector that is not null; createTimeConnection checks both before it calls this.
bool elementWritable(TimeConnector* connector)
{
    ZUtils::Ptr<Element> element;
    connector->getElement(element.put());
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(element.get());
    // An element without a host entry counts as writable; only an entry that is found can forbid
    // the change.
    return !entry || isWritable(entry.get());
}

// Accepts a null action and reports failure for it, so callers can pass the result of
// durationAction without checking it first.
ZUtils::Result record(ZStudio::Action* action)
{
    ZUtils::Ptr<ZStudio::ActionManager> manager;
    if (ZUtils::failed(manager.create(ZStudio::kActionManagerClass)) || !manager || !action)
        return ZUtils::kFailure;
    return manager->addAction(action);
}

// Returns null if the action class cannot be created. The addresses of the by-value parameters may
// be passed on because the setters in ChangeDurationActionImpl copy the value before they return.
ZUtils::Ptr<TimeConnChangeDurationAction> durationAction(TimeConnection* connection, Time oldDuration, Time newDuration)
{
    ZUtils::Ptr<TimeConnChangeDurationAction> action(kChangeDurationActionClass);
    if (action) {
        action->setTimeConnection(connection);
        action->setOldDuration(&oldDuration);
        action->setNewDuration(&newDuration);
    }
    return action;
}

} // namespace

// The out pointer must not be null; it is cleared first and stays null on each early return. The
// checks come before the step is opened, so a refused call changes nothing.
ZUtils::Result TimeConnectionHandlerImpl::createTimeConnection(TimeConnector* from, TimeConnector* to,
                                                               ZUtils::Unknown* owner, ZStudio::Entry** out)
{
    *out = nullptr;
    if (!from || !to)
        return refuseArgument("A time connection needs two connectors");
    if (!elementWritable(from) || !elementWritable(to))
        return refuseArgument("A connector's element cannot be changed");
    // Opened before the first change so that the creation, the duration and both links belong to
    // one step. Only commitCreation at the end completes it; each failure on the way returns
    // without that call.
    ZStudio::CompoundStep step("Create TimeConnection");
    ZUtils::Ptr<ZStudio::Entry> created;
    ZUtils::Result result = createHostObject(CTimeConnection::kCLSID, nullptr, owner, &created);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<TimeConnection> connection = ZStudio::entryObject<TimeConnection>(created.get());
    if (!connection)
        return ZUtils::kFailure;
    // Taken from where the connectors stand before they are linked, so the connection describes
    // the present gap: from at 2 s and to at 5 s give 3 s, while the reverse gives -3 s.
    const Time duration = timeOf(to) - timeOf(from);
    result = connection->setDuration(duration);
    if (ZUtils::failed(result))
        return result;
    // The old value is recorded as 0, so undo sets the duration to 0 and redo sets it back to the
    // measured gap.
    result = record(durationAction(connection.get(), Time(0), duration).get());
    if (ZUtils::failed(result))
        return result;
    // The index tells the ends apart: 0 is the from end and 1 the to end. Swapping them would
    // contradict the sign of the duration computed above.
    result = ConnectionHelpers::connectStep(from, connection.get(), 0, true);
    if (ZUtils::failed(result))
        return result;
    result = ConnectionHelpers::connectStep(to, connection.get(), 1, true);
    if (ZUtils::failed(result))
        return result;
    return commitCreation(step, created, out);
}

ZUtils::Result TimeConnectionHandlerImpl::changeDuration(ZStudio::Entry* entry, const Time* duration)
{
    if (!isWritable(entry) || !duration)
        return refuseArgument("No time connection, or one that cannot be changed");
    ZUtils::Ptr<TimeConnection> connection = ZStudio::entryObject<TimeConnection>(entry);
    if (!connection)
        return refuseArgument("The entry is no time connection");
    // Must be read before setDuration overwrites it, as it becomes the action's undo value.
    Time old(0);
    connection->getDuration(&old);
    const ZUtils::Result result = connection->setDuration(*duration);
    if (ZUtils::failed(result))
        return result;
    ZStudio::announceEntryChanged(entry);
    // Recorded only after the change has gone through, so a failed setDuration leaves no action
    // behind.
    record(durationAction(connection.get(), old, *duration).get());
    return ZUtils::kSuccess;
}

namespace TimeConnectionHelpers {

// The text is rebuilt on each call, so it shows the connection's current name. The returned
// pointer refers to mDescription and holds until the next call or the end of the action. A null
// and an empty name both read "<unnamed>".
const char* ChangeDurationActionImpl::getDescription()
{
    const char* name = mConnection ? mConnection->getName() : nullptr;
    mDescription = std::string("Change Duration: ") + (name && *name ? name : "<unnamed>");
    return mDescription.c_str();
}

// Goes through the action interface, so another implementation of it can merge too. Only the new
// duration is taken over while the old one stays: 2 s to 5 s followed by 5 s to 3 s becomes 2 s to
// 3 s, and one undo returns to 2 s.
bool ChangeDurationActionImpl::mergeWith(ZStudio::Action* other)
{
    ZUtils::Ptr<TimeConnChangeDurationAction> change;
    if (!other || ZUtils::failed(change.query(other)) || !change)
        return false;
    ZUtils::Ptr<TimeConnection> mine;
    ZUtils::Ptr<TimeConnection> theirs;
    getTimeConnection(mine.put());
    change->getTimeConnection(theirs.put());
    // The null test matters when both connections are gone: two null pointers would compare equal
    // and merge unrelated actions.
    if (!mine || mine.get() != theirs.get())
        return false;
    return ZUtils::succeeded(change->getNewDuration(&mNewDuration));
}

// Stores the host entry, not the connection; the connection is looked up through it at each use.
ZUtils::Result ChangeDurationActionImpl::setTimeConnection(TimeConnection* connection)
{
    mConnection = ZStudio::findEntry(connection);
    return ZUtils::kSuccess;
}

// Passes one reference to the caller, who must release it, or null if the entry no longer leads to
// a connection.
ZUtils::Result ChangeDurationActionImpl::getTimeConnection(TimeConnection** out)
{
    *out = ZStudio::entryObject<TimeConnection>(mConnection.get()).detach();
    return ZUtils::kSuccess;
}

// The pointer is read without a check, so it must not be null; the same holds for setNewDuration.
ZUtils::Result ChangeDurationActionImpl::setOldDuration(const Time* duration)
{
    mOldDuration = *duration;
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeDurationActionImpl::getOldDuration(Time* out)
{
    *out = mOldDuration;
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeDurationActionImpl::setNewDuration(const Time* duration)
{
    mNewDuration = *duration;
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeDurationActionImpl::getNewDuration(Time* out)
{
    *out = mNewDuration;
    return ZUtils::kSuccess;
}

ZUtils::Result ChangeDurationActionImpl::apply(Time duration)
{
    ZUtils::Ptr<TimeConnection> connection = ZStudio::entryObject<TimeConnection>(mConnection.get());
    if (!connection)
        return ZUtils::kSuccess;
    const ZUtils::Result result = connection->setDuration(duration);
    // The entry is announced whether or not the duration could be set; the caller learns of a
    // failure from the result.
    ZStudio::announceEntryChanged(mConnection.get());
    return result;
}

CreateCmdImpl::CreateCmdImpl() : ZStudio::ArgumentCommand({2, 5})
{
    setName("zstudio:showplan:timeConnection.create");
    setText("Create Time Connection");
}

// Accepts two forms of context. Fields 2 and 3 hold the connectors themselves; otherwise fields 5
// and 6 hold the elements and 7 and 8 the point ids on them. Field 4 is an optional owner in both.
ZUtils::Result CreateCmdImpl::onExecute(ZMessage::Message* context)
{
    if (!context)
        return refuseArgument("The command has no context");
    ZUtils::Ptr<TimeConnector> from;
    ZUtils::Ptr<TimeConnector> to;
    // The mere presence of field 2 selects the first form. If it holds no time connector, the
    // command is refused below instead of trying the element fields.
    if (contextField(context, 2)) {
        from = ZStudio::messageObject<TimeConnector>(context, 2);
        to = ZStudio::messageObject<TimeConnector>(context, 3);
    } else {
        ZUtils::Ptr<TimeElement> fromElement = ZStudio::messageObject<TimeElement>(context, 5);
        ZUtils::Ptr<TimeElement> toElement = ZStudio::messageObject<TimeElement>(context, 6);
        ZUtils::Ptr<ZMessage::Field> fromPoint = contextField(context, 7);
        ZUtils::Ptr<ZMessage::Field> toPoint = contextField(context, 8);
        // An absent element or point leaves the connector null, which the check after this block
        // turns into a refusal.
        if (fromElement && fromPoint)
            fromElement->getTimeConnector(static_cast<uint32_t>(fromPoint->getInt()), from.put());
        if (toElement && toPoint)
            toElement->getTimeConnector(static_cast<uint32_t>(toPoint->getInt()), to.put());
    }
    if (!from || !to)
        return refuseArgument("The command's context gives no two time connectors");
    ZUtils::Ptr<ZUtils::Unknown> owner = ZStudio::messageObject<ZUtils::Unknown>(context, 4);
    ZUtils::Ptr<TimeConnectionHandler> handler(kTimeConnectionHandlerClass);
    ZUtils::Ptr<ZStudio::Entry> created;
    const ZUtils::Result result =
        handler ? handler->createTimeConnection(from.get(), to.get(), owner.get(), created.put()) : ZUtils::kFailure;
    if (ZUtils::succeeded(result) && created)
        answerNewObject(context, created.get());
    return result;
}

ChangeDurationCmd::ChangeDurationCmd() : ZStudio::ArgumentCommand({0})
{
    setName("zstudio:showplan:timeConnection.changeDuration");
    setText("Change Time Connection Duration");
}

// Needs the connection in field 0 and the seconds in field 1. Unlike a tag's offset, a missing
// duration is refused and not read as 0, because 0 is a real request here: it aligns the two ends.
ZUtils::Result ChangeDurationCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<TimeConnection>(context, 0);
    ZUtils::Ptr<ZMessage::Field> seconds = contextField(context, 1);
    if (!entry || !seconds)
        return refuseArgument("The command's context gives no time connection or no duration");
    const Time duration = Time::fromSeconds(seconds->getFloat());
    ZUtils::Ptr<TimeConnectionHandler> handler(kTimeConnectionHandlerClass);
    return handler ? handler->changeDuration(entry.get(), &duration) : ZUtils::kFailure;
}

} // namespace TimeConnectionHelpers

} // namespace ZShowPlan
