#include "misc/StudioServices.h"

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"

namespace ZStudio {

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
    if (subscribe) {
        messages->subscribeWithOptions(objects.get(), receiver, 0, 0, 0);
        return messages->subscribe(entries.get(), receiver);
    }
    messages->unsubscribe(objects.get(), receiver);
    return messages->unsubscribe(entries.get(), receiver);
}

ZUtils::Ptr<ZMessage::Message> newValueMessage(uint32_t type)
{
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

} // namespace ZStudio
