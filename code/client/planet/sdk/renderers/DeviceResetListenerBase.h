// Hears that the draw device was reset (message type 7 about the draw device's
// interface): registered with the message service from construction to destruction.
// The derived class supplies the reference counting and deviceReset.
#pragma once

#include "zmessage/Receiver.h"

namespace HV {

class DeviceResetListenerBase : public ZMessage::Receiver {
public:
    // Answers as its receiver.
    Z_INTERFACE_WITHOUT_ID(DeviceResetListenerBase, ZMessage::Receiver);

    DeviceResetListenerBase();
    virtual ~DeviceResetListenerBase();
    DeviceResetListenerBase(const DeviceResetListenerBase&) = delete;
    DeviceResetListenerBase& operator=(const DeviceResetListenerBase&) = delete;

    // deviceReset's result for a reset message; other messages change nothing.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;
    virtual ZUtils::Result deviceReset() = 0;

private:
    bool mRegistered = false;
};

} // namespace HV
