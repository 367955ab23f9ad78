/*
 * Exposes one pad as attributes that point into a single state record, so a poll that refills the
 * record changes what they read without touching them. When an event queue is set, the poll also
 * drains the pending keystrokes and posts those it can map as a press or release of the matching
 * attribute. Output runs the other way: a motor change arrives in memberChanged, which has both
 * motor values turned into speeds and sent to the pad.
 */
#include "XInputImpl.h"

#include <algorithm>

#include "ValueAttributes.h"
#include "zinput/Symbols.h"

namespace ZInput {

namespace {

struct BitRow {
    uint32_t bit;
    uint32_t symbol;
};

// The first number is a bit position in the buttons word, not a mask. Bits 10 and 11 have no row
// and so get no attribute.
constexpr BitRow kButtons[] = {
    {0, XboxDpadUpButton}, {1, XboxDpadDownButton}, {2, XboxDpadLeftButton},  {3, XboxDpadRightButton},
    {4, XboxStartButton},  {5, XboxBackButton},     {6, XboxLeftThumbButton}, {7, XboxRightThumbButton},
    {8, XboxLeftShoulder}, {9, XboxRightShoulder},  {12, XboxAButton},        {13, XboxBButton},
    {14, XboxXButton},     {15, XboxYButton},
};

struct KeyRow {
    uint16_t virtualKey;
    uint32_t symbol;
};

constexpr KeyRow kKeystrokes[] = {
    {0x5800, XboxAButton},          {0x5801, XboxBButton},        {0x5802, XboxXButton},
    {0x5803, XboxYButton},          {0x5804, XboxRightShoulder},  {0x5805, XboxLeftShoulder},
    {0x5806, XboxLeftTrigger},      {0x5807, XboxRightTrigger},   {0x5810, XboxDpadUpButton},
    {0x5811, XboxDpadDownButton},   {0x5812, XboxDpadLeftButton}, {0x5813, XboxDpadRightButton},
    {0x5814, XboxStartButton},      {0x5815, XboxBackButton},     {0x5816, XboxLeftThumbButton},
    {0x5817, XboxRightThumbButton},
};

uint32_t keystrokeSymbol(uint16_t virtualKey)
{
    // Eight codes share one stick, and each yields the stick's own symbol: 0x5823 gives
    // XboxLeftThumb.
    if (virtualKey >= 0x5820 && virtualKey <= 0x5827)
        return XboxLeftThumb;
    if (virtualKey >= 0x5830 && virtualKey <= 0x5837)
        return XboxRightThumb;
    for (const KeyRow& row : kKeystrokes)
        if (row.virtualKey == virtualKey)
            return row.symbol;
    return 0;
}

const char* nameForSubType(uint8_t subType)
{
    switch (subType) {
    case 1:
        return "Xbox 360 Gamepad";
    case 2:
        return "Xbox 360 Wheel";
    case 3:
        return "Xbox 360 Arcade Stick";
    default:
        return "Unknown";
    }
}

// A motor value clamped to 0..1 and its speed.
uint16_t motorSpeed(float& value)
{
    // The reference writes the clamped value back to the caller's field: 1.5 is stored as 1.0 and
    // gives 65535, while 0.5 gives 32767 because the cast drops the fraction. A NaN passes through
    // the clamp, as its comparisons are false.
    value = std::clamp(value, 0.0f, 1.0f);
    if (!(value == value))
        value = 0.0f; // NaN
    return static_cast<uint16_t>(value * 65535.0f);
}

} // namespace

XInputImpl::XInputImpl(DeviceHolder* holder, uint32_t userIndex)
    : DeviceBase(DeviceTypeGamepad, ZUtils::String("Unknown")), mHolder(holder), mUserIndex(userIndex)
{
    for (const BitRow& row : kButtons)
        addAttribute(ZUtils::make<BitValue>(row.symbol, 0, &mState.gamepad.buttons, row.bit).get());
    addAttribute(ZUtils::make<AnalogueValue<uint8_t>>(XboxLeftTrigger, 0, &mState.gamepad.leftTrigger).get());
    addAttribute(ZUtils::make<AnalogueValue<uint8_t>>(XboxRightTrigger, 0, &mState.gamepad.rightTrigger).get());
    addAttribute(ZUtils::make<JoystickValue>(XboxLeftThumb, &mState.gamepad.thumbLX).get());
    addAttribute(ZUtils::make<JoystickValue>(XboxRightThumb, &mState.gamepad.thumbRX).get());
    ZShell::AttributeOwner* owner = this;
    addOwnedAttribute(ZUtils::make<ZShell::FloatAttribute>(XboxLeftMotor, 0, &mLeftMotor, false, owner));
    addOwnedAttribute(ZUtils::make<ZShell::FloatAttribute>(XboxRightMotor, 0, &mRightMotor, false, owner));
    addStandardAttributes();
    ZXInput::Capabilities capabilities;
    // The name stays "Unknown" when the query fails or the subtype is not 1, 2 or 3.
    if (ZXInput::getCapabilities(mUserIndex, 1, &capabilities) == ZXInput::kSuccess)
        mName = nameForSubType(capabilities.subType);
}

XInputImpl::~XInputImpl()
{
    if (mHolder)
        mHolder->deviceDestroyed(mUserIndex, this);
}

ZUtils::Result XInputImpl::update()
{
    ZXInput::getState(mUserIndex, &mState);
    if (!hasEventQueue())
        return ZUtils::kSuccess;
    ZXInput::Keystroke keystroke;
    while (ZXInput::getKeystroke(mUserIndex, 0, &keystroke) == ZXInput::kSuccess) {
        uint32_t symbol = keystrokeSymbol(keystroke.virtualKey);
        // An unmapped keystroke has already been taken from XInput, so skipping it lets the loop
        // reach the next one.
        if (symbol == 0)
            continue;
        ZUtils::Ptr<ZShell::Attribute> attribute;
        if (ZUtils::succeeded(getAttribute(symbol, 0, attribute.put())))
            postEvent(keystroke.flags & ZXInput::kKeyDown, attribute.get());
    }
    return ZUtils::kSuccess;
}

void XInputImpl::memberChanged(uint32_t id, uint32_t slot)
{
    if (slot == 0 && (id == XboxLeftMotor || id == XboxRightMotor))
        applyVibration();
}

void XInputImpl::applyVibration()
{
    uint16_t left = motorSpeed(mLeftMotor);
    uint16_t right = motorSpeed(mRightMotor);
    // Compares the 16-bit speeds, not the floats, so a change too small to alter a speed sends
    // nothing. Both speeds start at 0, so a first write of 0 sends nothing either.
    if (left == mLeftSpeed && right == mRightSpeed)
        return;
    mLeftSpeed = left;
    mRightSpeed = right;
    ZXInput::Vibration vibration{left, right};
    ZXInput::setState(mUserIndex, &vibration);
}

} // namespace ZInput
