// The element commands: each reads its arguments from the command context by field id
// (ElementHandler.h) and hands the work to the element editing service. No context, a
// missing field or no connector found answers 0x80000003 and changes nothing.
#pragma once

#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"

namespace ZShowPlan::ElementHelpers {

class UngroupCmdImpl final : public ZStudio::ArgumentCommand {
public:
    UngroupCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class ReparentCmd final : public ZStudio::ArgumentCommand {
public:
    ReparentCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class RemoveCmd final : public ZStudio::ArgumentCommand {
public:
    RemoveCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class RemoveConnectorCmd final : public ZStudio::ArgumentCommand {
public:
    RemoveConnectorCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class RenameConnectorCmdImpl final : public ZStudio::ArgumentCommand {
public:
    RenameConnectorCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZShowPlan::ElementHelpers
