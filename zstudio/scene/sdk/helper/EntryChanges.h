// Telling the pages of an entry that its object changed, as the host's entry manager
// does (kEntryChangedMessage with the entry, from the entry manager): an editor's
// action that changes an object behind the host's back (an undone removal) sends it so
// that every open page of the entry reads the object again.
#pragma once

#include "zsdescriptions/HostEntries.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

void announceChange(Entry* entry);

// Whether the message is the host's change message about the entry.
bool isChangeOf(ZMessage::Message* message, Entry* entry);

} // namespace ZStudio
