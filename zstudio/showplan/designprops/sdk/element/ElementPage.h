// The "Element" page of every plan element: the interface description of
// ZShowPlan::Element, whose one control is the element's connector list. The list's
// handler follows the plan's messages about connectors, time connectors and elements
// and the host's "entry changed" of the element, refreshing the list on each.
#pragma once

#include <QPointer>

#include "ConnectorList.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

namespace ElementHelpers {

// The connectors control of one page: it keeps the element's entry.
class ConnectorsControl final : public ZUtils::Implement<ZStudio::Control> {
public:
    ConnectorsControl(ZStudio::ControlDesc* description, ZStudio::Entry* entry);
    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override { return mBase.getDesc(out); }
    ZUtils::Result setDesc(ZStudio::ControlDesc* description) override { return mBase.setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override
    {
        return mBase.createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return mBase.updateHandlers(); }
    ZUtils::Result removeHandler(ZStudio::ControlHandler* handler) override { return mBase.removeHandler(handler); }
    ZStudio::Entry* entry() const { return mEntry.get(); }

private:
    ZStudio::ControlImplBase mBase;
    ZUtils::Ptr<ZStudio::Entry> mEntry;
};

class ConnectorsHandlerImpl final
    : public ZStudio::ControlHandlerBase<ZUtils::Implement<ZStudio::ControlHandler, ZMessage::Receiver>> {
public:
    ConnectorsHandlerImpl(ZUtils::Unknown* parent, ZStudio::Control* control, int32_t option);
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

// The description of the connectors control; its handlers are ConnectorsHandlerImpl.
class ConnectorsDescImpl final : public ZUtils::Implement<ZStudio::ControlDesc> {
public:
    ConnectorsDescImpl() { mDesc.setLabel("Connectors"); }
    const char* getLabel() override { return mDesc.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mDesc.setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return mDesc.setOption(option); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;

private:
    ZStudio::ControlDescImplBase mDesc;
};

} // namespace ElementHelpers

class ElementDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A87870D0-2770-11DB-AFDA-00FFE4CA8D1F}");
    ElementDescImpl();
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;

private:
    ZUtils::Ptr<ZStudio::GroupDesc> mPage;
    ZUtils::Ptr<ElementHelpers::ConnectorsDescImpl> mConnectors;
};

} // namespace ZShowPlan
