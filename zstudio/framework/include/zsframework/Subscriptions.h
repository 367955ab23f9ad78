// Small helpers that travel with the command bases: subscribing a receiver to the
// messages of a source through the editor host's message service, and the text an
// entry is shown under.
#pragma once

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

// The message service's result (kFailure when the host has none); false unsubscribes.
ZUtils::Result subscribeToSource(ZMessage::Receiver* receiver, ZUtils::Unknown* source, bool on);

// "<null>" for no entry; else the name column of its class description, else its
// name, else "<unnamed>".
std::string entryDisplayName(Entry* entry);

} // namespace ZStudio
