/*
 * Two free helpers: one switches a receiver's subscription to a source on or off, the other finds
 * a printable name for an entry.
 */
#include "zsframework/Subscriptions.h"

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

ZUtils::Result subscribeToSource(ZMessage::Receiver* receiver, ZUtils::Unknown* source, bool on)
{
    ZUtils::Ptr<MessageService> messages = getMessageService();
    if (!messages)
        return ZUtils::kFailure;
    return on ? messages->subscribe(source, receiver) : messages->unsubscribe(source, receiver);
}

std::string entryDisplayName(Entry* entry)
{
    if (!entry)
        return "<null>";
    ZUtils::Ptr<ClassDesc> description;
    if (ZUtils::succeeded(entry->getClassDesc(description.put())) && description) {
        // A null or empty column falls through to the entry's own name. Returning std::string
        // copies the text, so the caller does not depend on the description's lifetime.
        const char* column = description->getColumnText(entry, "name");
        if (column && *column)
            return column;
    }
    const char* name = entry->getName();
    return name && *name ? name : "<unnamed>";
}

} // namespace ZStudio
