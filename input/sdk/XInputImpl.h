// The game pad of one XInput user index: buttons, triggers and thumbsticks as
// attributes over the state record XInput fills, keystrokes turned into press and
// release events, and two writable motor attributes that drive the vibration.
#pragma once

#include <stdint.h>

#include "DeviceBase.h"
#include "zxinput/XInput.h"

namespace ZInput {

class XInputImpl final : public DeviceBase {
public:
    // The holder (not counted) is told when the device goes.
    XInputImpl(DeviceHolder* holder, uint32_t userIndex);
    ~XInputImpl() override;

    ZUtils::Result update() override;
    // The holder goes first: nobody is told when the device goes.
    void forgetHolder() { mHolder = nullptr; }

private:
    void memberChanged(uint32_t id, uint32_t slot) override;
    void applyVibration();

    DeviceHolder* mHolder;
    uint32_t mUserIndex;
    ZXInput::State mState;
    uint16_t mLeftSpeed = 0;
    uint16_t mRightSpeed = 0;
    float mLeftMotor = 0.0f;
    float mRightMotor = 0.0f;
};

} // namespace ZInput
