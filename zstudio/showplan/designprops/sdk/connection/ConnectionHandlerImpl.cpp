/*
 * Connects and disconnects the points of plan connections as undoable actions. The two commands
 * read their arguments from a context and call the handler service, which checks write access,
 * opens a compound step and calls connectStep for each change. connectStep applies a
 * ConnectActionImpl first and then records it with the host's action manager, so a step must
 * already be open. Deletion by the host arrives through onLifetime and shares detachPoints with
 * removeConnection.
 */
#include "ConnectionHandlerImpl.h"

#include <QString>
#include <vector>

#include "common/PlanContext.h"
#include "element/ElementActions.h"
#include "zmessage/Field.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZShowPlan {

namespace {

// Null for a null connector as well as for one whose element cannot be had, so callers test a
// single result.
ZUtils::Ptr<Element> elementOf(Connector* connector)
{
    ZUtils::Ptr<Element> element;
    if (connector && ZUtils::failed(connector->getElement(element.put())))
        element = nullptr;
    return element;
}

} // namespace

// Moves the point in two halves: it leaves its present connector, then joins the new one. With a
// null connector only the first half runs, which leaves the point unattached. Passing the
// connector it already has disconnects and reconnects it.
ZUtils::Result ConnectionHandlerImpl::changeConnection(Connection* connection, uint32_t pointId, Connector* connector)
{
    if (!connection || pointId == kNoPoint)
        return refuseArgument("No connection or no point to connect");
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::findEntry(connection);
    if (entry && !isWritable(entry.get()))
        return refuseArgument("The connection cannot be changed");
    // Opened before the first action is recorded, so that the disconnect and the connect belong to
    // one step.
    ZStudio::CompoundStep step("Change connection");
    ZUtils::Ptr<Connector> old;
    connection->getPointConnector(pointId, old.put());
    if (old) {
        // The connector belongs to its element, so the element's entry must be writable too, not
        // just the connection's.
        if (!isWritable(ZStudio::findEntry(elementOf(old.get()).get()).get()))
            return ZUtils::kFailure;
        const ZUtils::Result result = ConnectionHelpers::connectStep(old.get(), connection, pointId, false);
        if (ZUtils::failed(result))
            return result;
    }
    if (connector) {
        if (!isWritable(ZStudio::findEntry(elementOf(connector).get()).get()))
            return ZUtils::kFailure;
        const ZUtils::Result result = ConnectionHelpers::connectStep(connector, connection, pointId, true);
        if (ZUtils::failed(result))
            return result;
    }
    // A point with neither connector makes an empty step, which the host keeps not.
    step.commit();
    return ZUtils::kSuccess;
}

// Detaches the points, then runs the host's delete command on the entry, all within one step named
// after the connection. A failure on the way returns before the commit.
ZUtils::Result ConnectionHandlerImpl::removeConnection(ZStudio::Entry* entry)
{
    if (!isWritable(entry))
        return refuseArgument("No connection to remove, or one that cannot be changed");
    ZUtils::Ptr<Connection> connection = ZStudio::entryObject<Connection>(entry);
    if (!connection)
        return refuseArgument("The entry is no connection");
    const QString text = QString("Delete timeline connection: %1").arg(QString::fromUtf8(entry->getName()));
    ZStudio::CompoundStep step(text.toUtf8().constData());
    // Must come before the delete: the actions find the connection through its entry, and the
    // connectors must have let go of it by then.
    const ZUtils::Result detached = detachPoints(connection.get());
    if (ZUtils::failed(detached))
        return detached;
    ZUtils::Ptr<ZStudio::CommandExecutor> executor;
    if (ZUtils::failed(executor.create(ZStudio::kCommandExecutorClass)) || !executor)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(ZStudio::kEntryField, entry);
    const ZUtils::Result result = ZStudio::executeCommandByClassId(executor.get(), kHostDeleteCommand, context.get());
    if (ZUtils::failed(result))
        return result;
    return step.commit();
}

// Takes one connectStep for each attached point. With points 1, 2 and 3, of which 2 is unattached,
// it records steps for 1 and 3. If the step for 1 fails, 3 is not tried. Ids that cannot be read
// count as no points, which is a success.
ZUtils::Result ConnectionHandlerImpl::detachPoints(Connection* connection)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> ids;
    std::vector<uint32_t> points;
    if (ZUtils::succeeded(connection->getPointIds(ids.put())) && ids)
        points = ZUtils::itemsOf(ids.get());
    // Walks a copy of the ids, so detaching a point cannot disturb the loop.
    for (uint32_t pointId : points) {
        ZUtils::Ptr<Element> element;
        uint32_t connectorId = kNoPoint;
        // A point without an element or a connector id has nothing to detach and is no failure;
        // this also makes a second run over a detached connection do nothing.
        if (ZUtils::failed(connection->getPoint(pointId, element.put(), &connectorId)) || !element ||
            connectorId == kNoPoint)
            continue;
        ZUtils::Ptr<Connector> connector;
        element->getConnector(connectorId, connector.put());
        if (!connector)
            continue;
        const ZUtils::Result result = ConnectionHelpers::connectStep(connector.get(), connection, pointId, false);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ConnectionHandlerImpl::registerUUIDs(ZUtils::UUIDCollector* collector)
{
    return collector->add(1, &Connection::kIID);
}

// Reacts only to an entry notice whose flags contain the deleting bit. Other messages, and notices
// without flags, are answered with success and change nothing.
ZUtils::Result ConnectionHandlerImpl::onLifetime(ZUtils::Unknown* object, ZMessage::Message* message)
{
    ZUtils::Ptr<ZMessage::Field> flags;
    if (!object || !message || message->getType() != ZStudio::kEntryNoticeMessage ||
        ZUtils::failed(message->getField(ZStudio::kFlagsField, flags.put())) || !flags ||
        !(flags->getInt() & ZStudio::kEntryDeletingFlag))
        return ZUtils::kSuccess;
    // A connection the host deletes alone (from its tree) lets go of its connectors in
    // the deletion's step; one removed through removeConnection has done so already.
    ZUtils::Ptr<Connection> connection = ZStudio::objectBehindEntry<Connection>(object);
    return connection ? detachPoints(connection.get()) : ZUtils::kSuccess;
}

namespace ConnectionHelpers {

// The action runs before it is recorded, so one that fails never reaches the action manager.
ZUtils::Result connectStep(Connector* connector, Connection* connection, uint32_t pointId, bool adding)
{
    ZUtils::Ptr<ConnectAction> action;
    const ZUtils::Result result = ConnectActionImpl::apply(connector, connection, pointId, adding, &action);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZStudio::ActionManager> manager;
    if (ZUtils::failed(manager.create(ZStudio::kActionManagerClass)) || !manager)
        return ZUtils::kFailure;
    return manager->addAction(action.get());
}

// Fills in all four values before redo, which reads them. On failure `out` is left untouched.
ZUtils::Result ConnectActionImpl::apply(Connector* connector, Connection* connection, uint32_t pointId, bool adding,
                                        ZUtils::Ptr<ConnectAction>* out)
{
    ZUtils::Ptr<ConnectActionImpl> action = ZUtils::make<ConnectActionImpl>();
    if (!action)
        return ZUtils::kFailure;
    action->setConnector(connector);
    action->setConnection(connection);
    action->setPointId(pointId);
    action->setAdding(adding);
    const ZUtils::Result result = action->redo();
    if (ZUtils::succeeded(result))
        *out = ZUtils::Ptr<ConnectAction>(action.get());
    return result;
}

// The text is kept in a member because the caller receives a bare pointer, which holds until the
// next call or the action's end. A connecting action on a nameless connection reads "Connect:
// <unnamed>".
const char* ConnectActionImpl::getDescription()
{
    const char* name = mConnection ? mConnection->getName() : nullptr;
    mDescription = std::string(mAdding ? "Connect: " : "Disconnect: ") + (name && *name ? name : "<unnamed>");
    return mDescription.c_str();
}

// Looks the connector up again by element entry and id at each call. It answers success even when
// nothing is found, so callers must check `out`.
ZUtils::Result ConnectActionImpl::getConnector(Connector** out)
{
    *out = nullptr;
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mElement.get());
    if (element)
        element->getConnector(mConnectorId, out);
    return ZUtils::kSuccess;
}

// Keeps the element's entry and the connector's id instead of the connector itself, so undo and
// redo work on whatever connector the element then has under that id. Null clears both.
ZUtils::Result ConnectActionImpl::setConnector(Connector* connector)
{
    mElement = ZStudio::findEntry(elementOf(connector).get());
    mConnectorId = connector ? connector->getPointId() : kNoPoint;
    return ZUtils::kSuccess;
}

// detach() passes the reference on to the caller, who has to release it.
ZUtils::Result ConnectActionImpl::getConnection(Connection** out)
{
    *out = ZStudio::entryObject<Connection>(mConnection.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ConnectActionImpl::setConnection(Connection* connection)
{
    mConnection = ZStudio::findEntry(connection);
    return ZUtils::kSuccess;
}

// Shared by undo and redo, which differ only in the flag. For a disconnect action mAdding is
// false: redo calls attach(false) and removes the connection, undo calls attach(true) and adds it
// back.
ZUtils::Result ConnectActionImpl::attach(bool on)
{
    ZUtils::Ptr<Connector> connector;
    ZUtils::Ptr<Connection> connection;
    getConnector(connector.put());
    getConnection(connection.put());
    if (!connector || !connection || !mElement || !mConnection)
        return ZUtils::kFailure;
    // A connector that refuses is answered: the step does not look done.
    const ZUtils::Result result = on ? connector->addConnection(connection.get(), mPointId)
                                     : connector->removeConnection(connection.get(), mPointId);
    // Both entries are announced whatever the connector answered, as either side may be on show.
    ZStudio::announceEntryChanged(mElement.get());
    ZStudio::announceEntryChanged(mConnection.get());
    return result;
}

ChangePointCmd::ChangePointCmd() : ZStudio::ArgumentCommand({kConnectionArg})
{
    setName("zstudio:showplan:connection.changePoint");
    setText("Change where a connection is connected.");
}

// The new connector comes either directly or as an element with a connector id; the direct one
// wins and the other two arguments are then not read.
ZUtils::Result ChangePointCmd::onExecute(ZMessage::Message* context)
{
    if (!context)
        return refuseArgument("The command has no context");
    ZUtils::Ptr<Connection> connection = contextPlanObject<Connection>(context, kConnectionArg);
    ZUtils::Ptr<ZMessage::Field> point = contextField(context, kConnectionPointArg);
    if (!connection || !point)
        return refuseArgument("The command's context gives no connection or no point");
    ZUtils::Ptr<Connector> connector = ZStudio::messageObject<Connector>(context, kNewConnectorArg);
    if (!connector) {
        ZUtils::Ptr<Element> element = ZStudio::messageObject<Element>(context, kNewElementArg);
        ZUtils::Ptr<ZMessage::Field> id = contextField(context, kNewConnectorIdArg);
        // The id -1 means no connector, so it is not looked up.
        if (element && id && id->getInt() != -1)
            element->getConnector(static_cast<uint32_t>(id->getInt()), connector.put());
    }
    // The handler would take a null connector as a plain disconnect; the command refuses it, so a
    // context lacking the argument cannot detach a point.
    if (!connector)
        return refuseArgument("The command's context gives no connector");
    ZUtils::Ptr<ConnectionHandler> handler(kConnectionHandlerClass);
    return handler
               ? handler->changeConnection(connection.get(), static_cast<uint32_t>(point->getInt()), connector.get())
               : ZUtils::kFailure;
}

RemoveCmd::RemoveCmd() : ZStudio::ArgumentCommand({kConnectionArg})
{
    setName("zstudio:showplan:connection.remove");
    setText("Remove a connection");
}

// Hands on the entry, not the connection, because the handler needs it for the write check, the
// step's name and the delete command.
ZUtils::Result RemoveCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<Connection>(context, kConnectionArg);
    if (!entry)
        return refuseArgument("The command's context gives no connection");
    ZUtils::Ptr<ConnectionHandler> handler(kConnectionHandlerClass);
    return handler ? handler->removeConnection(entry.get()) : ZUtils::kFailure;
}

} // namespace ConnectionHelpers

} // namespace ZShowPlan
