/*
 * Translates command contexts into calls of the element service. Each onExecute() resolves its
 * arguments to entries or a connector, fetches the service and returns the service's own result,
 * or refuse() when something needed is absent. Rules about what may be changed, and the undo
 * steps, are left to the service, so these commands keep no state between runs.
 */
#include "ElementCommands.h"

#include <string>

#include "ElementActions.h"
#include "common/PlanContext.h"
#include "zmessage/Field.h"
#include "zsdescriptions/HostValues.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"

namespace ZShowPlan::ElementHelpers {

namespace {

// The common answer for a missing argument and for a service that cannot be created, so the caller
// cannot tell the two apart by it.
ZUtils::Result refuse()
{
    return refuseArgument("The command's context lacks what it needs");
}

// The connector of field 3, else that of the element of field 0 under the point id of
// field 2.
ZUtils::Ptr<Connector> connectorIn(ZMessage::Message* context)
{
    // A connector given directly wins; the element and point id are then not looked at.
    // ConnectorList sends its edits this way.
    if (ZUtils::Ptr<Connector> connector = ZStudio::messageObject<Connector>(context, kConnectorArg))
        return connector;
    ZUtils::Ptr<ZMessage::Field> point = contextField(context, kPointArg);
    // -1 stands for no point id, both when the field is missing and when it holds that value. The
    // test comes before the cast, which would turn -1 into 4294967295 and search for that id.
    const int32_t pointId = point ? point->getInt() : -1;
    if (pointId == -1)
        return nullptr;
    return connectorAt(contextPlanObject<Element>(context, kElementArg).get(), static_cast<uint32_t>(pointId));
}

ZUtils::Ptr<ElementHandler> service()
{
    return ZUtils::Ptr<ElementHandler>(kElementHandlerClass);
}

} // namespace

UngroupCmdImpl::UngroupCmdImpl() : ZStudio::ArgumentCommand({kElementArg})
{
    setName("zstudio:showplan:element.ungroup");
    setText("Remove from Group");
}

ZUtils::Result UngroupCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<Element>(context, kElementArg);
    ZUtils::Ptr<ElementHandler> handler = service();
    return entry && handler ? handler->ungroup(entry.get()) : refuse();
}

ReparentCmd::ReparentCmd() : ZStudio::ArgumentCommand({kElementArg})
{
    setName("zstudio:showplan:element.reparent");
    setText("Reparent an Element");
}

ZUtils::Result ReparentCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<Element>(context, kElementArg);
    ZUtils::Ptr<ZStudio::Entry> group = contextEntry<ElementGroup>(context, kGroupArg);
    ZUtils::Ptr<ElementHandler> handler = service();
    // The constructor names only the element as argument, so a missing group is caught here.
    return entry && group && handler ? handler->reparent(entry.get(), group.get()) : refuse();
}

RemoveCmd::RemoveCmd() : ZStudio::ArgumentCommand({kElementArg})
{
    setName("zstudio:showplan:element.removeElement");
    setText("Remove Element");
}

ZUtils::Result RemoveCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Entry> entry = contextEntry<Element>(context, kElementArg);
    ZUtils::Ptr<ElementHandler> handler = service();
    return entry && handler ? handler->deleteElement(entry.get()) : refuse();
}

RemoveConnectorCmd::RemoveConnectorCmd() : ZStudio::ArgumentCommand({kConnectorArg, kPointArg})
{
    setName("zstudio:showplan:element.connector.remove");
    setText("Remove Connector");
}

ZUtils::Result RemoveConnectorCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<Connector> connector = connectorIn(context);
    ZUtils::Ptr<ElementHandler> handler = service();
    return connector && handler ? handler->removeConnector(connector.get()) : refuse();
}

RenameConnectorCmdImpl::RenameConnectorCmdImpl() : ZStudio::ArgumentCommand({kConnectorArg, kPointArg})
{
    setName("zstudio:showplan:element.connector.rename");
    setText("Rename Connector");
}

ZUtils::Result RenameConnectorCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<Connector> connector = connectorIn(context);
    ZUtils::Ptr<ZStudio::TextValue> name = ZStudio::messageObject<ZStudio::TextValue>(context, kNameArg);
    ZUtils::Ptr<ElementHandler> handler = service();
    if (!connector || !handler)
        return refuse();
    // A missing name and an empty one differ: null makes renameConnector() ask the user in a
    // dialog, while "" is taken as the wanted name. The copy keeps the characters alive for the
    // call.
    const std::string text = name ? name->getText() : "";
    return handler->renameConnector(connector.get(), name ? text.c_str() : nullptr);
}

} // namespace ZShowPlan::ElementHelpers
