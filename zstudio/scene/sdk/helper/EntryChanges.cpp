/*
 * Ends a change to entries and recognises its message: settleChange marks through markModified,
 * then announces, while isChangeOf checks a received message.
 */
#include "EntryChanges.h"

#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

void markModified(std::initializer_list<Entry*> entries)
{
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    for (Entry* entry : entries) {
        if (entry && manager)
            manager->entryModified(entry);
    }
}

ZUtils::Result settleChange(ZUtils::Result result, std::initializer_list<Entry*> entries)
{
    if (ZUtils::succeeded(result))
        markModified(entries);
    // Runs after a failed result too, and after the marking; an empty list announces null.
    announceEntryChanged(entries.size() > 0 ? *entries.begin() : nullptr);
    return result;
}

bool isChangeOf(ZMessage::Message* message, Entry* entry)
{
    // The type is tested first, so the entry field is read from change messages only.
    return message && entry && message->getType() == kEntryChangedMessage &&
           messageObject<Entry>(message, kEntryField).get() == entry;
}

} // namespace ZStudio
