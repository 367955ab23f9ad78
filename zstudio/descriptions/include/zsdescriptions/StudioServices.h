// Helpers shared by the descriptions and controls: the editor host's services by
// class id, and the engine messages the controls send.
#pragma once

#include <stdint.h>

#include <functional>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZMessage {
class Message;
class Receiver;
} // namespace ZMessage

namespace ZStudio {

// The message service of the host's central object; null when the host has none.
ZUtils::Ptr<MessageService> getMessageService();

// Asks the host's value-change service to change the entry's value; its result.
ZUtils::Result requestValueChange(Entry* entry, Value* value, Variant* variant);

// Subscribes the receiver to the host's object service and its entry manager (or,
// with false, unsubscribes it from both).
ZUtils::Result subscribeReceiver(ZMessage::Receiver* receiver, bool subscribe);

// Sends an empty engine message of the type from the sender through the host's message
// service: how a host service tells its listeners that something changed. kFailure
// when the engine message service or the host's is not installed.
ZUtils::Result sendHostMessage(ZUtils::Unknown* sender, uint32_t type);
// The same for a message about the interface `about`, given its fields by `fill`.
ZUtils::Result sendHostMessage(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& about,
                               const std::function<void(ZMessage::Message*)>& fill);

// Tells the host's entry lists and the entry's pages that its object changed:
// kEntryChangedMessage with the entry in kEntryField, from the host's entry manager;
// nothing without the manager or the message services.
void announceEntryChanged(Entry* entry);

// A new engine message of the type about the Value interface; null when the engine
// message service is not installed.
ZUtils::Ptr<ZMessage::Message> newValueMessage(uint32_t type);

// A new empty variant of the host; null when the host has none.
ZUtils::Ptr<Variant> newVariant();

// Whether a retrieve query of the flags (kRetrieveUnstored, kRetrieveNoStored) and the
// reference object (null: none) takes the entry: one that no database stores only with
// kRetrieveUnstored, a stored one not with kRetrieveNoStored, and with a reference only
// one whose database gives that very object. False for null.
bool retrieves(Entry* entry, uint32_t flags, ZUtils::Unknown* reference);

// Gives a description its key and help: the key becomes its Named name; its
// PopupHelp gets the tip and the help when a help is given, else the tip and
// "<H3>title</H3><P>tip</P>" when a tip is given, else the title (line breaks as
// blanks) and "<H3>title</H3>". The result of the PopupHelp lookup (kNoInterface
// without one).
ZUtils::Result setNameAndHelp(ZUtils::Unknown* object, const char* key, const char* title, const char* tip,
                              const char* help);

} // namespace ZStudio
