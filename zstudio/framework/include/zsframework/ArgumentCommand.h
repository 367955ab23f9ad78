// A command that acts on the arguments its caller puts into numbered fields of the
// command context (a page, a context menu, a diagram tool), not on the host's
// selection. It applies only to a context that holds its first argument (one of the
// fields given: some commands take their subject in one of two forms), so the host's
// Commands menu and window keys, whose context names only the selected object, leave
// it disabled instead of running it to a refusal.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostCommands.h"
#include "zsframework/CommandBases.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStudio {

class ArgumentCommand : public CommandBase<ObjectCommand> {
public:
    explicit ArgumentCommand(std::initializer_list<uint32_t> firstArgument) : mFirstArgument(firstArgument) {}
    bool appliesTo(ZMessage::Message* context) override
    {
        for (const uint32_t id : mFirstArgument)
            if (ZUtils::Ptr<ZMessage::Field> field;
                context && ZUtils::succeeded(context->getField(id, field.put())) && field)
                return true;
        return false;
    }

private:
    std::vector<uint32_t> mFirstArgument;
};

} // namespace ZStudio
