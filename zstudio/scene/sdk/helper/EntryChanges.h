// The end of an editor's change to an object behind the host's back (an undone
// removal): the change is announced (announceEntryChanged, StudioServices.h) so that
// every open page of the entry reads the object again, and the entries it changed are
// marked modified, so that the database saves their objects.
#pragma once

#include <initializer_list>

#include "zsdescriptions/HostEntries.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

// Marks each entry (null ones skipped) modified in the host's entry manager.
void markModified(std::initializer_list<Entry*> entries);
// The end of an action's change: the changed entry first, then the entries the change
// touched. When `result` succeeded they are marked modified; the change of the first
// is announced either way. `result`.
ZUtils::Result settleChange(ZUtils::Result result, std::initializer_list<Entry*> entries);

// Whether the message is the host's change message about the entry.
bool isChangeOf(ZMessage::Message* message, Entry* entry);

} // namespace ZStudio
