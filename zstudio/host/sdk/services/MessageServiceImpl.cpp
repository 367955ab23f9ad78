/*
 * Delivers messages synchronously to the receivers subscribed to a source. Subscriptions sit in
 * one list in rising serial order, which send walks while receivers may change it through
 * subscribe and unsubscribe. The service is reached by class id, both from the central object and
 * from hostMessages, and followCentral joins the two by subscribing with the central object as the
 * source.
 */
#include "MessageServiceImpl.h"

#include <algorithm>

#include "zmessage/Message.h"

namespace ZStudioHost {

ZUtils::Result MessageServiceImpl::send(ZUtils::Unknown* source, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kFailure;
    // Keeps the message alive until the last receiver has returned.
    ZUtils::Ptr<ZMessage::Message> held(message);
    const uint64_t last = mSerial;
    // Walks by serial, not by position: the list may change under every call.
    uint64_t next = 0;
    // With serials 1, 2 and 3 on one source, if receiver 1 unsubscribes 2 and adds a new one as 4,
    // the walk goes on to 3 and ends there, since 4 is above last.
    for (;;) {
        auto found = std::find_if(mSubscriptions.begin(), mSubscriptions.end(), [&](const Subscription& s) {
            return s.serial > next && s.serial <= last && s.source == source;
        });
        if (found == mSubscriptions.end())
            break;
        // Noted before the call, because found may be invalid once the receiver has changed the
        // list.
        next = found->serial;
        found->receiver->receive(nullptr, source, message);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MessageServiceImpl::subscribeWithOptions(ZUtils::Unknown* source, ZMessage::Receiver* receiver, uint32_t,
                                                        uint32_t, uint32_t)
{
    return subscribe(source, receiver);
}

ZUtils::Result MessageServiceImpl::subscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver)
{
    if (!receiver)
        return ZUtils::kFailure;
    // A pair subscribed twice has two entries and is called twice per message.
    mSubscriptions.push_back({source, receiver, ++mSerial});
    return ZUtils::kSuccess;
}

ZUtils::Result MessageServiceImpl::unsubscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver)
{
    auto found = std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
                              [&](const Subscription& s) { return s.source == source && s.receiver == receiver; });
    // Takes out one entry, the oldest of the pair; an unknown pair still counts as success.
    if (found != mSubscriptions.end())
        mSubscriptions.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result CentralObjectImpl::getMessageService(ZStudio::MessageService** out)
{
    return ZUtils::PtrBase::createInstance(kMessageServiceClass, nullptr, ZStudio::MessageService::kIID,
                                           reinterpret_cast<void**>(out));
}

ZUtils::Ptr<ZStudio::MessageService> hostMessages()
{
    return ZUtils::Ptr<ZStudio::MessageService>(kMessageServiceClass);
}

void followCentral(ZMessage::Receiver* receiver, bool follow)
{
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!receiver || !central || !messages)
        return;
    if (follow)
        messages->subscribe(central.get(), receiver);
    else
        messages->unsubscribe(central.get(), receiver);
}

} // namespace ZStudioHost
