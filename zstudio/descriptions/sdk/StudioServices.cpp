/*
 * Fetches host services by class id whenever they are needed and builds common requests on them.
 * Nothing is cached, so a missing service shows up at the call, as a null pointer or a failed
 * result. The message senders share sendMessage, which goes through getMessageService like the
 * subscriptions do. The rest makes empty variants and messages, tests entries against retrieve
 * flags and fills in names and popup help.
 */
#include "zsdescriptions/StudioServices.h"

#include <string>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostQueries.h"

namespace ZStudio {

// The result is null when the central object cannot be made or gives no service, so callers have
// to test it.
ZUtils::Ptr<MessageService> getMessageService()
{
    ZUtils::Ptr<MessageService> service;
    ZUtils::Ptr<CentralObject> central(kCentralObjectClass);
    if (central)
        central->getMessageService(service.put());
    return service;
}

ZUtils::Result requestValueChange(Entry* entry, Value* value, Variant* variant)
{
    ZUtils::Ptr<ValueChangeService> service;
    ZUtils::Result result = service.create(kValueChangeServiceClass);
    if (ZUtils::failed(result))
        return result;
    return service->requestChange(entry, value, variant);
}

ZUtils::Result subscribeReceiver(ZMessage::Receiver* receiver, bool subscribe)
{
    ZUtils::Ptr<MessageService> messages = getMessageService();
    if (!messages)
        return ZUtils::kFailure;
    ZUtils::Ptr<ObjectService> objects(kObjectServiceClass);
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    // The receiver is tied to two senders, the object service and the entry manager. The returned
    // result is that of the entry manager's call alone.
    if (subscribe) {
        messages->subscribeWithOptions(objects.get(), receiver, 0, 0, 0);
        return messages->subscribe(entries.get(), receiver);
    }
    messages->unsubscribe(objects.get(), receiver);
    return messages->unsubscribe(entries.get(), receiver);
}

namespace {

// The message of the type, about the interface when one is given, filled by `fill`
// when it is given, sent from the sender through the host's message service.
ZUtils::Result sendMessage(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID* about,
                           const std::function<void(ZMessage::Message*)>& fill)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<MessageService> messages = getMessageService();
    if (!message || !messages)
        return ZUtils::kFailure;
    message->setType(type);
    if (about)
        message->setInterfaceId(*about);
    // Runs after the type and interface id are set, so the callback sees both and can add its
    // fields before the message goes out.
    if (fill)
        fill(message.get());
    return messages->send(sender, nullptr, message.get());
}

} // namespace

ZUtils::Result sendHostMessage(ZUtils::Unknown* sender, uint32_t type)
{
    return sendMessage(sender, type, nullptr, {});
}

ZUtils::Result sendHostMessage(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& about,
                               const std::function<void(ZMessage::Message*)>& fill)
{
    return sendMessage(sender, type, &about, fill);
}

void announceEntryChanged(Entry* entry)
{
    // The entry manager is the sender, since that is what subscribeReceiver subscribes receivers
    // to. Without one nothing is sent.
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        sendMessage(entries.get(), kEntryChangedMessage, nullptr,
                    [entry](ZMessage::Message* message) { message->addObjectField(kEntryField, entry); });
}

ZUtils::Ptr<ZMessage::Message> newValueMessage(uint32_t type)
{
    // Only the type and the Value interface id are set here; the new value still has to be added.
    // The result is null if no message could be made.
    ZMessage::CMessage message;
    if (message) {
        message->setType(type);
        message->setInterfaceId(Value::kIID);
    }
    return message;
}

ZUtils::Ptr<Variant> newVariant()
{
    return ZUtils::Ptr<Variant>(kVariantClass);
}

bool retrieves(Entry* entry, uint32_t flags, ZUtils::Unknown* reference)
{
    if (!entry)
        return false;
    ZUtils::Ptr<EntryDatabase> database;
    // Having a database is what makes an entry stored. Stored entries pass unless
    // kRetrieveNoStored is set, unstored ones only with kRetrieveUnstored, so flags of 0 let
    // through just the stored ones.
    const bool stored = ZUtils::succeeded(entry->getDatabase(database.put())) && database;
    if ((!stored && !(flags & kRetrieveUnstored)) || (stored && (flags & kRetrieveNoStored)))
        return false;
    if (!reference)
        return true;
    ZUtils::Ptr<ZUtils::Unknown> given;
    // The database's reference must be the very same object, compared by pointer. An entry without
    // a database therefore fails here even when kRetrieveUnstored let it get this far.
    return database && ZUtils::succeeded(database->getReference(given.put())) && given.get() == reference;
}

ZUtils::Result setNameAndHelp(ZUtils::Unknown* object, const char* key, const char* title, const char* tip,
                              const char* help)
{
    // A name is optional: an object without Named still gets its help. PopupHelp is required, and
    // failing to get it is what the caller sees.
    ZUtils::Ptr<Named> named;
    if (ZUtils::succeeded(named.query(object)))
        named->setName(key);
    ZUtils::Ptr<PopupHelp> popup;
    ZUtils::Result result = popup.query(object);
    if (ZUtils::failed(result))
        return result;
    const std::string label = title ? title : "";
    // Given help is used as it stands, with an empty tip if there is none. With a tip only, the
    // help is built from the title as heading and the tip as paragraph. With neither, the title
    // serves for both. Empty strings count as not given.
    if (help && *help) {
        popup->setTip(tip ? tip : "");
        return popup->setHelp(help);
    }
    if (tip && *tip) {
        popup->setTip(tip);
        return popup->setHelp(("<H3>" + label + "</H3><P>" + tip + "</P>").c_str());
    }
    // The title stands in for the tip on one line: each line feed or carriage return becomes a
    // space, so a CR LF pair leaves two. The help heading below keeps the title's own breaks.
    std::string oneLine = label;
    for (char& c : oneLine) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    popup->setTip(oneLine.c_str());
    return popup->setHelp(("<H3>" + label + "</H3>").c_str());
}

} // namespace ZStudio
