// What the editing tools offer for an element group: its interface description (an
// "Ungroup" entry in its context menu when the group that holds it can take every
// member), the group service and its two commands.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplandesignprops/ElementGroupHandler.h"
#include "zutils/Implement.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class ElementGroupDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C7035C7F-6670-11DA-8CCC-00FFC29517CE}");
    ElementGroupDescImpl();
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;
};

class ElementGroupHandlerImpl final : public ZUtils::Implement<ElementGroupHandler> {
public:
    ZUtils::Result ungroup(ZStudio::Entry* group) override;
    ZUtils::Result addElement(ZStudio::Entry* group, ZStudio::Entry* element) override;
    ZUtils::Result addElements(ZStudio::Entry* group, ZStudio::ObjectList* elements) override;
};

namespace ElementGroupHelpers {

class UngroupCmd final : public ZStudio::ArgumentCommand {
public:
    UngroupCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class AddElementsCmd final : public ZStudio::ArgumentCommand {
public:
    AddElementsCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ElementGroupHelpers

} // namespace ZShowPlan
