// The host's message service and central object. Messages go at once to the
// receivers subscribed to their source, in the order they subscribed; a receiver that
// unsubscribes (or is subscribed) while a message is delivered takes effect at once,
// so no receiver is called after it left.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class MessageServiceImpl final : public ZUtils::Implement<ZStudio::MessageService> {
public:
    ZUtils::Result send(ZUtils::Unknown* source, ZUtils::Unknown* argument, ZMessage::Message* message) override;
    ZUtils::Result subscribeWithOptions(ZUtils::Unknown* source, ZMessage::Receiver* receiver, uint32_t a, uint32_t b,
                                        uint32_t c) override;
    ZUtils::Result subscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override;
    ZUtils::Result unsubscribe(ZUtils::Unknown* source, ZMessage::Receiver* receiver) override;

private:
    struct Subscription {
        ZUtils::Unknown* source;
        ZMessage::Receiver* receiver;
        // Bumped on every subscription, so a delivery skips those made during it.
        uint64_t serial;
    };
    std::vector<Subscription> mSubscriptions;
    uint64_t mSerial = 0;
};

class CentralObjectImpl final : public ZUtils::Implement<ZStudio::CentralObject> {
public:
    ZUtils::Result getMessageService(ZStudio::MessageService** out) override;
};

// The host's message service (made by class id, one per process).
ZUtils::Ptr<ZStudio::MessageService> hostMessages();
// Subscribes the receiver to the host's central object, the source of the periodic
// messages that drive the engine's tick and the viewports (with false, unsubscribes
// it); nothing without the receiver, the central object or the message service.
void followCentral(ZMessage::Receiver* receiver, bool follow);
inline constexpr ZUtils::UUID kMessageServiceClass = ZUtils::UUID::literal("{2B7E0D54-6C0B-4E51-9A8B-3C1F7E2D9A40}");

} // namespace ZStudioHost
