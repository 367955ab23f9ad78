// The four pads and the XInput calls over them.
#include "zxinput/XInput.h"

namespace ZXInput {

namespace {

struct ButtonKey {
    uint16_t bit;
    uint16_t virtualKey;
};

// The order of the rows is the order of the keystrokes when several buttons change at once: A and
// Start pressed together queue A first.
constexpr ButtonKey kButtonKeys[] = {
    {kA, 0x5800},
    {kB, 0x5801},
    {kX, 0x5802},
    {kY, 0x5803},
    {kRightShoulder, 0x5804},
    {kLeftShoulder, 0x5805},
    {kDpadUp, 0x5810},
    {kDpadDown, 0x5811},
    {kDpadLeft, 0x5812},
    {kDpadRight, 0x5813},
    {kStart, 0x5814},
    {kBack, 0x5815},
    {kLeftThumb, 0x5816},
    {kRightThumb, 0x5817},
};

// How far a trigger or a stick must move before it counts as a keystroke.
constexpr uint8_t kTriggerThreshold = 30;
// The thresholds are exclusive: a left stick at 7849 still rests, at 7850 it has a direction.
constexpr int32_t kLeftThumbThreshold = 7849;
constexpr int32_t kRightThumbThreshold = 8689;

Pad sPads[kUserCount];
VibrationSink sVibrationSink = nullptr;

bool validIndex(uint32_t userIndex)
{
    return userIndex < kUserCount;
}

} // namespace

uint16_t thumbDirectionKey(bool right, int16_t x, int16_t y)
{
    int32_t threshold = right ? kRightThumbThreshold : kLeftThumbThreshold;
    // Each axis is judged on its own, and the diagonals are tested first, since up alone would
    // also match up-right. (8000, 8000) gives 0x5825 on the left stick but 0 on the right, whose
    // threshold is higher.
    bool up = y > threshold, down = y<-threshold, east = x> threshold, west = x < -threshold;
    uint16_t base = right ? 0x5830 : 0x5820;
    if (up && west)
        return base + 4;
    if (up && east)
        return base + 5;
    if (down && east)
        return base + 6;
    if (down && west)
        return base + 7;
    if (up)
        return base + 0;
    if (down)
        return base + 1;
    if (east)
        return base + 2;
    if (west)
        return base + 3;
    return 0;
}

void Pad::connect(uint8_t subType, uint32_t productId)
{
    mConnected = true;
    mProductId = productId;
    mCapabilities.subType = subType;
}

// Clearing the queue keeps the next controller at this index from delivering keystrokes of the
// last one.
void Pad::disconnect()
{
    mConnected = false;
    mKeystrokes.clear();
}

// The index is the one stamped by pad(), so a pad has to be reached through that function for its
// keystrokes to name the right user. The unicode and hidCode fields stay 0.
void Pad::queue(uint16_t virtualKey, uint16_t flags)
{
    Keystroke keystroke;
    keystroke.virtualKey = virtualKey;
    keystroke.flags = flags;
    keystroke.userIndex = mIndex;
    mKeystrokes.push_back(keystroke);
}

// Keystrokes come from comparing the old input with the new, so the record is replaced only after
// all comparisons. The packet number rises on every call, even when nothing changed.
void Pad::setGamepad(const Gamepad& gamepad)
{
    const Gamepad old = mState.gamepad;
    for (const ButtonKey& key : kButtonKeys) {
        bool was = old.buttons & key.bit, is = gamepad.buttons & key.bit;
        if (was != is)
            queue(key.virtualKey, is ? kKeyDown : kKeyUp);
    }
    // Only crossing the threshold counts: 30 to 31 queues a key down, 31 to 200 nothing.
    auto trigger = [this](uint8_t before, uint8_t after, uint16_t virtualKey) {
        bool was = before > kTriggerThreshold, is = after > kTriggerThreshold;
        if (was != is)
            queue(virtualKey, is ? kKeyDown : kKeyUp);
    };
    trigger(old.leftTrigger, gamepad.leftTrigger, 0x5806);
    trigger(old.rightTrigger, gamepad.rightTrigger, 0x5807);
    auto thumb = [this](bool right, int16_t ox, int16_t oy, int16_t nx, int16_t ny) {
        uint16_t before = thumbDirectionKey(right, ox, oy), after = thumbDirectionKey(right, nx, ny);
        if (before == after)
            return;
        // The old direction is released before the new one goes down. Moving the left stick from
        // up to up-right queues 0x5820 up, then 0x5825 down.
        if (before)
            queue(before, kKeyUp);
        if (after)
            queue(after, kKeyDown);
    };
    thumb(false, old.thumbLX, old.thumbLY, gamepad.thumbLX, gamepad.thumbLY);
    thumb(true, old.thumbRX, old.thumbRY, gamepad.thumbRX, gamepad.thumbRY);
    mState.gamepad = gamepad;
    ++mState.packetNumber;
}

// Adds to the buttons already held; pressing one of those again queues no keystroke.
void Pad::press(uint16_t buttons)
{
    Gamepad gamepad = mState.gamepad;
    gamepad.buttons |= buttons;
    setGamepad(gamepad);
}

void Pad::release(uint16_t buttons)
{
    Gamepad gamepad = mState.gamepad;
    gamepad.buttons &= static_cast<uint16_t>(~buttons);
    setGamepad(gamepad);
}

// An index past the last pad wraps round, 5 giving pad 1, so the XInput calls check the index
// first. Stamping it on each access also restores it after resetPads.
Pad& pad(uint32_t userIndex)
{
    Pad& p = sPads[userIndex % kUserCount];
    p.mIndex = static_cast<uint8_t>(userIndex % kUserCount);
    return p;
}

void setVibrationSink(VibrationSink sink)
{
    sVibrationSink = sink;
}

// Counters, queues and product ids go as well, but the vibration sink stays installed.
void resetPads()
{
    for (Pad& p : sPads)
        p = Pad();
}

bool servesProduct(uint32_t productId)
{
    // 0 stands for no product id, the default of connect, and so matches no pad.
    for (uint32_t index = 0; index < kUserCount; ++index)
        if (productId != 0 && pad(index).mProductId == productId)
            return true;
    return false;
}

uint32_t getState(uint32_t userIndex, State* state)
{
    if (!validIndex(userIndex) || !state)
        return kErrorNotConnected;
    Pad& p = pad(userIndex);
    if (!p.isConnected())
        return kErrorNotConnected;
    // Counts successful reads only; a refused call returns earlier.
    ++p.mStateReads;
    *state = p.state();
    return kSuccess;
}

uint32_t setState(uint32_t userIndex, const Vibration* vibration)
{
    // The index is tested before pad() is called, which would turn 4 into pad 0.
    if (!validIndex(userIndex) || !vibration || !pad(userIndex).isConnected())
        return kErrorNotConnected;
    Pad& p = pad(userIndex);
    p.mVibration = *vibration;
    ++p.mVibrationCount;
    // The pad's own record is updated first, so a sink that looks at the pad finds the new
    // vibration there.
    if (sVibrationSink)
        sVibrationSink(userIndex, *vibration);
    return kSuccess;
}

uint32_t getCapabilities(uint32_t userIndex, uint32_t, Capabilities* capabilities)
{
    if (!validIndex(userIndex) || !capabilities || !pad(userIndex).isConnected())
        return kErrorNotConnected;
    *capabilities = pad(userIndex).capabilities();
    return kSuccess;
}

uint32_t getKeystroke(uint32_t userIndex, uint32_t, Keystroke* keystroke)
{
    if (!validIndex(userIndex) || !keystroke || !pad(userIndex).isConnected())
        return kErrorNotConnected;
    Pad& p = pad(userIndex);
    // An empty queue has its own code, distinct from a missing pad, and leaves the caller's record
    // untouched. Otherwise the oldest keystroke is handed out and removed, one per call.
    if (p.mKeystrokes.empty())
        return kErrorEmpty;
    *keystroke = p.mKeystrokes.front();
    p.mKeystrokes.pop_front();
    return kSuccess;
}

} // namespace ZXInput
