// What the handlers that offer a command in the host's tool bars (a create tool, an
// import command) answer to UIBuilder::buildUI: for the tool-bar kind with the flag set,
// the command made by its class id goes into the target's first list with the options
// 1 and 0; for anything else nothing is added.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostUIBuilder.h"
#include "zutils/UUID.h"

namespace ZStudio {

// 0 in every case (what the host cannot make is left out).
ZUtils::Result buildCommandUI(int32_t kind, UIItemList* target, bool flag, const ZUtils::UUID& commandClass);

} // namespace ZStudio
