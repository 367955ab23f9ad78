// A menu item's settings kept as they are given: the command's class id, the context
// message, the text, the icon and the option. The editor host's menu items and the
// recording test host's extend it.
#pragma once

#include <stdint.h>

#include <string>

#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class CommandItemBase : public ZUtils::Implement<CommandItem> {
public:
    ZUtils::Result setCommandId(const ZUtils::UUID& commandClass) override
    {
        command = commandClass;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setContext(ZMessage::Message* given) override
    {
        context = ZUtils::Ptr<ZMessage::Message>(given);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setText(const char* given) override
    {
        text = given ? given : "";
        return ZUtils::kSuccess;
    }
    ZUtils::Result setIcon(ZUtils::Unknown* given) override
    {
        icon = ZUtils::Ptr<ZUtils::Unknown>(given);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOption(int32_t given) override
    {
        option = given;
        return ZUtils::kSuccess;
    }

    ZUtils::UUID command{};
    ZUtils::Ptr<ZMessage::Message> context;
    std::string text;
    ZUtils::Ptr<ZUtils::Unknown> icon;
    int32_t option = -1;
};

} // namespace ZStudio
