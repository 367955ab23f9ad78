// The "Element" page of every plan element: the interface description of
// ZShowPlan::Element, whose one control is the element's connector list. The list's
// handler follows the plan's messages about connectors, time connectors and elements
// and the host's "entry changed" of the element, refreshing the list on each. The
// description also gives the element's connections as the objects it refers to, and
// the element's context-menu entries: zoom, "Delete Element", "Remove from Group" and
// per connector "Rename Connector" and "Delete Connector".
#pragma once

#include <QPointer>

#include "ConnectorList.h"
#include "common/EntryControl.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

namespace ElementHelpers {

class ConnectorsHandlerImpl final
    : public ZStudio::ControlHandlerBase<ZUtils::Implement<ZStudio::ControlHandler, ZMessage::Receiver>> {
public:
    ConnectorsHandlerImpl(ZUtils::Unknown* parent, ZStudio::Control* control);
    ~ConnectorsHandlerImpl() override;
    // The list (the host's page holds it once shown); null once Qt destroyed it.
    void* getWidget() override { return mList.data(); }
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    void subscribe(bool on);
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    QPointer<ConnectorList> mList;
};

// The description of the connectors control.
using ConnectorsDescImpl = EntryControlDesc<ConnectorsHandlerImpl>;

} // namespace ElementHelpers

class ElementDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A87870D0-2770-11DB-AFDA-00FFE4CA8D1F}");
    ElementDescImpl();
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;
    // An object set of the host listing the entries of the element's connections;
    // nothing with a flag (`flag` not null) or for an object that is no element.
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;

private:
    ZUtils::Ptr<ZStudio::GroupDesc> mPage;
    ZUtils::Ptr<ElementHelpers::ConnectorsDescImpl> mConnectors;
};

} // namespace ZShowPlan
