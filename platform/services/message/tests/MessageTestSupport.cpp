/*
 * Gives the tests a message maker and doubles that log what the service calls on them. The
 * receiver, listener and callback record a call first and run their optional action second, so an
 * action already sees its own call in the record. They report success whatever the action does.
 */
#include "MessageTestSupport.h"

#include "zsys23.h"

namespace MessageTest {

ZUtils::Ptr<ZMessage::Message> makeMessage(uint32_t type, const ZUtils::UUID& interfaceId)
{
    ZMessage::CMessage message;
    if (message) {
        message->setType(type);
        message->setInterfaceId(interfaceId);
    }
    // Null if the creation failed, which a caller has to check.
    return message;
}

ZUtils::Result RecordingReceiver::receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                                          ZMessage::Message* message)
{
    // The pointers are kept without references; the type is copied so that it can be read after
    // the message has gone.
    deliveries.push_back({service, sender, message, message->getType(), ZIF_ZeroBasedTime()});
    if (onReceive)
        onReceive(message);
    return ZUtils::kSuccess;
}

RecordingListener::~RecordingListener()
{
    if (onDestroy)
        onDestroy();
}

ZUtils::Result RecordingListener::tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds)
{
    ticks.push_back({broadcaster, tag, seconds});
    if (onTick)
        onTick(broadcaster);
    return ZUtils::kSuccess;
}

CountingCallback::~CountingCallback()
{
    if (destroyed)
        *destroyed = true;
}

ZUtils::Result CountingCallback::invoke()
{
    ++invoked;
    if (onInvoke)
        onInvoke();
    return ZUtils::kSuccess;
}

} // namespace MessageTest
