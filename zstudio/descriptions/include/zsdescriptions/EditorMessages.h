// The messages between the editor host and the editor objects beyond those of values
// (Controls.h: value changed, state and limits, entry changed 0x5000A with the entry
// in kEntryField) and of the host's services (HostServices.h: the periodic refresh,
// selection, origin and command contexts 0x50023 with their class and new-entry
// fields). Each message is an engine message (ZMessage::Message) of a type code with
// fields by id; a receiver returns the type code of a message it does not handle, and
// a message without the field a receiver needs changes nothing.
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// An entry appeared or went: kEntryField the entry, kFlagsField bit
// kEntryAppearedFlag set when it appeared.
inline constexpr uint32_t kEntryListedMessage = 0x50007;
inline constexpr uint32_t kEntryAppearedFlag = 0x1;
// All entries were reset.
inline constexpr uint32_t kEntriesResetMessage = 0x50008;
// An entry's name or place changed (kEntryField the entry).
inline constexpr uint32_t kEntryRenamedMessage = 0x50009;
inline constexpr uint32_t kEntryMovedMessage = 0x5000C;
// A command's state changed: kCommandContextField the context whose state changed.
inline constexpr uint32_t kCommandStateMessage = 0x50021;
// A notice about one entry (kEntryField): entry lists unlink the entry it names. With
// kEntryDeletingFlag in kFlagsField the entry's object is being deleted: its lifetime
// plug-ins clear what it holds, and what holds it lets it go.
inline constexpr uint32_t kEntryNoticeMessage = 0x50035;
inline constexpr uint32_t kEntryDeletingFlag = 0x800;
// A lifetime event: an object is being created (kTargetObjectField the object under
// which it is placed, kFlagsField a flag word) ...
inline constexpr uint32_t kObjectCreatingMessage = 0x50039;
// ... or an event of an entry's object (kEntryField): its editors reload it.
inline constexpr uint32_t kObjectLifetimeMessage = 0x5003A;
// The lifetime message of an object just made (its flag word in kFlagsField).
inline constexpr uint32_t kObjectMadeMessage = 0x50034;
// Its flag: the host's create command made the object (a copy is made without it).
inline constexpr uint32_t kMadeByCreateCommandFlag = 0x20;

// Field ids.
inline constexpr uint32_t kCommandContextField = 0x60004; // object: a command context
inline constexpr uint32_t kTargetObjectField = 0x6000A;   // object: where a new object goes
inline constexpr uint32_t kCreateParentField = 0x60010;   // object: the destination of a new object
inline constexpr uint32_t kFileNameField = 0x60018;       // object: a text value with a file name
inline constexpr uint32_t kFlagsField = 0x6001A;          // integer: a flag word
inline constexpr uint32_t kNewValueObjectField = 0x6002B; // object: a text or path naming a new object
inline constexpr uint32_t kImportNumberField = 0x60030;   // integer: handed on to an import
inline constexpr uint32_t kOwnerField = 0x60035;          // object: the parent or owner entry
inline constexpr uint32_t kPositionField = 0x60038;       // Vec3f: where a new object is placed
inline constexpr uint32_t kDoubleClickField = 0x6003D;    // integer: the host's open command (1)
inline constexpr uint32_t kShowCreatedField = 0x60043;    // bool: show what an import created
inline constexpr uint32_t kImportedFilesField = 0x6004F;  // object: the names an import read
inline constexpr uint32_t kLifetimeReasonField = 0x60058; // object: a text value, why a lifetime plug-in refused

// The object that the message's field holds, asked for interface I; null when the
// message has no such field or its object does not answer I.
template <class I>
ZUtils::Ptr<I> messageObject(ZMessage::Message* message, uint32_t fieldId)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<I> object;
    if (!message || ZUtils::failed(message->getField(fieldId, field.put())) || !field ||
        ZUtils::failed(field->getObject(I::kIID, object.putVoid())))
        object.reset();
    return object;
}

} // namespace ZStudio
