// A receiver's registration for the draw device's reset message (sent after the device
// released its device objects), so that holders of device objects drop them.
#pragma once

namespace ZMessage {
class Receiver;
}

namespace ZScene {

class DeviceResetSubscription {
public:
    DeviceResetSubscription() = default;
    DeviceResetSubscription(const DeviceResetSubscription&) = delete;
    DeviceResetSubscription& operator=(const DeviceResetSubscription&) = delete;

    // Registers the receiver (not counted) unless it is registered already.
    void subscribe(ZMessage::Receiver* receiver);
    // Withdraws the registration made by subscribe, if any.
    void withdraw(ZMessage::Receiver* receiver);
    bool isSubscribed() const { return mSubscribed; }

private:
    bool mSubscribed = false;
};

} // namespace ZScene
