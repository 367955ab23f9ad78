// The connection service, its connect action and the two connection commands.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZShowPlan {

// Also the connections' lifetime plug-in: a connection the host deletes is first
// detached from its connectors, in the deletion's step.
class ConnectionHandlerImpl final
    : public ZUtils::Implement<ConnectionHandler, ZStudio::UUIDPlugin, ZStudio::LifetimePlugin> {
public:
    ZUtils::Result changeConnection(Connection* connection, uint32_t pointId, Connector* connector) override;
    ZUtils::Result removeConnection(ZStudio::Entry* entry) override;
    // Serves the Connection interface.
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override;
    // The host's deletion notice about a connection's entry detaches it.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override;

private:
    // Detaches every point of the connection still at a connector, each a step inside
    // the open one; the first failure is answered.
    ZUtils::Result detachPoints(Connection* connection);
};

namespace ConnectionHelpers {

// Attaches (adding) or detaches the connection's point at the connector of the element
// entry with the connector id; "Connect: <connection>" or "Disconnect: <connection>".
class ConnectActionImpl final : public ZUtils::Implement<ConnectAction> {
public:
    // One made and applied: its redo's result (the action in `out` when it succeeded).
    static ZUtils::Result apply(Connector* connector, Connection* connection, uint32_t pointId, bool adding,
                                ZUtils::Ptr<ConnectAction>* out);

    const char* getDescription() override;
    ZUtils::Result undo() override { return attach(!mAdding); }
    ZUtils::Result redo() override { return attach(mAdding); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 1; }
    bool isAdding() override { return mAdding; }
    ZUtils::Result setAdding(bool adding) override { return ZUtils::setMember(mAdding, adding); }
    ZUtils::Result getConnector(Connector** out) override;
    ZUtils::Result setConnector(Connector* connector) override;
    ZUtils::Result getConnection(Connection** out) override;
    ZUtils::Result setConnection(Connection* connection) override;
    uint32_t getPointId() override { return mPointId; }
    ZUtils::Result setPointId(uint32_t pointId) override { return ZUtils::setMember(mPointId, pointId); }

private:
    ZUtils::Result attach(bool on);
    ZUtils::Ptr<ZStudio::Entry> mElement;
    uint32_t mConnectorId = kNoPoint;
    ZUtils::Ptr<ZStudio::Entry> mConnection;
    uint32_t mPointId = 0;
    bool mAdding = true;
    std::string mDescription;
};

class ChangePointCmd final : public ZStudio::ArgumentCommand {
public:
    ChangePointCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class RemoveCmd final : public ZStudio::ArgumentCommand {
public:
    RemoveCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

// Applies a connect action (ConnectActionImpl::apply) and records it in the host's open
// step: the action's failure, or kFailure without the host's action manager.
ZUtils::Result connectStep(Connector* connector, Connection* connection, uint32_t pointId, bool adding);

} // namespace ConnectionHelpers

} // namespace ZShowPlan
