// Helpers shared by the descriptions and the controls of the editing tools.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostEntries.h"
#include "zutils/UUID.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

// A context-menu item of the host that runs `command` with `context`.
ZUtils::Result createClassCommandItem(const ZUtils::UUID& command, ZMessage::Message* context, const char* text,
                                      ZUtils::Unknown* icon, int32_t option, CommandItem** out);

// 0x80000003 raised (without a text) for an index out of range.
ZUtils::Result raiseIndexError();

} // namespace ZStudio
