// What the editing tools offer for a taggable element: its interface description (a
// "Create Connector" entry in its context menu while it takes tags), the tag service,
// its command and the creation's undoable action.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/Time.h"
#include "zsshowplandesignprops/TaggableElementHandler.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class TaggableElementDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55DD-7EA8-11DA-8CCC-00FFC29517CE}");
    TaggableElementDescImpl();
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;
};

class TaggableElementHandlerImpl final : public ZUtils::Implement<TaggableElementHandler> {
public:
    ZUtils::Result createTag(ZStudio::Entry* entry, const char* name, const Time* offset, TimeConnector** out) override;
};

namespace TaggableElementHelpers {

class CreateConnectorCmdImpl final : public ZStudio::ArgumentCommand {
public:
    CreateConnectorCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

// Undo takes the tag off the element; redo gives it back under the same point id and
// name at the same offset from the element's start.
class CreateTimeCtorActionImpl final : public ZStudio::ActionBase<> {
public:
    CreateTimeCtorActionImpl() : ActionBase("Create connector", 1) {}
    CreateTimeCtorActionImpl(ZStudio::Entry* element, TimeConnector* connector);
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;

private:
    ZUtils::Ptr<ZStudio::Entry> mElement;
    uint32_t mConnectorId = 0;
    std::string mName;
    Time mOffset{0};
};

} // namespace TaggableElementHelpers

} // namespace ZShowPlan
