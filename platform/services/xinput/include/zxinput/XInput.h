// The part of XInput 1.3 that the engine's game-pad devices use, over four pad slots
// of our own (user indices 0 to 3) fed by SDL's game controllers or by tests. A pad
// reports its state record, queues keystrokes for button and stick-direction changes,
// and records the vibration sent to it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>

namespace ZXInput {

inline constexpr uint32_t kSuccess = 0;
inline constexpr uint32_t kErrorEmpty = 4306;        // no keystroke waits
inline constexpr uint32_t kErrorNotConnected = 1167; // no pad at the index
inline constexpr uint32_t kUserCount = 4;

// Button bits of Gamepad::buttons.
enum Button : uint16_t {
    kDpadUp = 0x0001,
    kDpadDown = 0x0002,
    kDpadLeft = 0x0004,
    kDpadRight = 0x0008,
    kStart = 0x0010,
    kBack = 0x0020,
    kLeftThumb = 0x0040,
    kRightThumb = 0x0080,
    kLeftShoulder = 0x0100,
    kRightShoulder = 0x0200,
    kA = 0x1000,
    kB = 0x2000,
    kX = 0x4000,
    kY = 0x8000,
};

struct Gamepad {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

struct State {
    uint32_t packetNumber = 0;
    Gamepad gamepad;
};

struct Vibration {
    uint16_t leftMotorSpeed = 0;
    uint16_t rightMotorSpeed = 0;
};

struct Capabilities {
    uint8_t type = 1;    // game pad
    uint8_t subType = 1; // 1 game pad, 2 wheel, 3 arcade stick
    uint16_t flags = 0;
};

// Keystroke flags.
inline constexpr uint16_t kKeyDown = 0x0001;
inline constexpr uint16_t kKeyUp = 0x0002;
inline constexpr uint16_t kKeyRepeat = 0x0004;

struct Keystroke {
    uint16_t virtualKey = 0;
    uint16_t unicode = 0;
    uint16_t flags = 0;
    uint8_t userIndex = 0;
    uint8_t hidCode = 0;
};

// The XInput calls.
uint32_t getState(uint32_t userIndex, State* state);
uint32_t setState(uint32_t userIndex, const Vibration* vibration);
uint32_t getCapabilities(uint32_t userIndex, uint32_t flags, Capabilities* capabilities);
uint32_t getKeystroke(uint32_t userIndex, uint32_t reserved, Keystroke* keystroke);

// The pads behind the calls: plugging, playing and what was sent to them.
class Pad {
public:
    // productId: the USB product id << 16 | vendor id of the controller (0: none).
    void connect(uint8_t subType = 1, uint32_t productId = 0);
    void disconnect();
    bool isConnected() const { return mConnected; }
    // Sets the pad's whole input; keystrokes are queued for buttons and triggers that
    // went down or up and for thumbsticks entering or leaving a direction.
    void setGamepad(const Gamepad& gamepad);
    void press(uint16_t buttons);
    void release(uint16_t buttons);

    const State& state() const { return mState; }
    const Capabilities& capabilities() const { return mCapabilities; }
    // The last vibration sent and how many were sent.
    const Vibration& vibration() const { return mVibration; }
    uint32_t vibrationCount() const { return mVibrationCount; }
    size_t pendingKeystrokes() const { return mKeystrokes.size(); }
    // How often the pad's state was read.
    uint32_t stateReads() const { return mStateReads; }

private:
    friend uint32_t setState(uint32_t, const Vibration*);
    friend uint32_t getKeystroke(uint32_t, uint32_t, Keystroke*);
    void queue(uint16_t virtualKey, uint16_t flags);

    bool mConnected = false;
    uint32_t mProductId = 0;
    State mState;
    Capabilities mCapabilities;
    Vibration mVibration;
    uint32_t mVibrationCount = 0;
    uint32_t mStateReads = 0;
    std::deque<Keystroke> mKeystrokes;
    uint8_t mIndex = 0;
    friend Pad& pad(uint32_t userIndex);
    friend bool servesProduct(uint32_t productId);
    friend void resetPads();
    friend uint32_t getState(uint32_t, State*);
};

// The pad of a user index (0 to 3).
Pad& pad(uint32_t userIndex);

// Where the vibration sent to a pad goes as well (null: nowhere).
using VibrationSink = void (*)(uint32_t userIndex, const Vibration& vibration);
void setVibrationSink(VibrationSink sink);

// Unplugs every pad and forgets what was sent to them.
void resetPads();

// Whether a controller of the product id is served by a pad (and so must not be
// served a second time as a joystick).
bool servesProduct(uint32_t productId);

// The virtual key of a thumbstick's direction (0x5820 + n for the left stick, 0x5830 +
// n for the right: up, down, right, left, up-left, up-right, down-right, down-left), 0
// while the stick rests within the keystroke threshold.
uint16_t thumbDirectionKey(bool right, int16_t x, int16_t y);

} // namespace ZXInput
