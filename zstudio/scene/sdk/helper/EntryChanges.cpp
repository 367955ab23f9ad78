#include "EntryChanges.h"

#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

void announceChange(Entry* entry)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<MessageService> messages = getMessageService();
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    if (!message || !messages || !entries)
        return;
    message->setType(kEntryChangedMessage);
    message->addObjectField(kEntryField, entry);
    messages->send(entries.get(), nullptr, message.get());
}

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
    announceChange(entries.size() > 0 ? *entries.begin() : nullptr);
    return result;
}

bool isChangeOf(ZMessage::Message* message, Entry* entry)
{
    return message && entry && message->getType() == kEntryChangedMessage &&
           messageObject<Entry>(message, kEntryField).get() == entry;
}

} // namespace ZStudio
