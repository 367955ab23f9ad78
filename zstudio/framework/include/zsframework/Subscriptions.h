// Small helpers that travel with the command bases: subscribing a receiver to the
// editor host's message service (by message type, or by source), and the text an
// entry is shown under.
#pragma once

#include <stdint.h>

#include <string>

#include "zutils/Result.h"

namespace ZMessage {
class Receiver;
}
namespace ZUtils {
class Unknown;
}

namespace ZStudio {

class Entry;

// Each gives the message service's result (kFailure when the host has none); false
// unsubscribes with the same arguments.
ZUtils::Result subscribeToType(uint32_t type, ZMessage::Receiver* receiver, bool on);
ZUtils::Result subscribeToSource(ZMessage::Receiver* receiver, ZUtils::Unknown* source, bool on);

// "<null>" for no entry; else the name column of its class description, else its
// name, else "<unnamed>".
std::string entryDisplayName(Entry* entry);

} // namespace ZStudio
