/*
 * Connects SDL's game controllers to the pads in both directions. Starting brings up SDL's
 * subsystem and installs the rumble function as vibration sink; until that has succeeded, polling
 * and stopping do nothing. A poll first frees the slots of detached controllers, then gives new
 * ones a free pad, then copies the input of each into its pad, which works out the keystrokes
 * itself. Vibration takes the way back, from setState through the sink to the controller in the
 * slot of the same index.
 */
#include "zxinput/SdlControllers.h"

#include <SDL.h>

#include <algorithm>

#include "zxinput/XInput.h"

namespace ZXInput {

namespace {

struct FedPad {
    SDL_GameController* controller = nullptr;
    // -1 is also what SDL returns for a device index that is no longer valid, so isFed finds such
    // a device while a slot is empty and the poll passes over it.
    SDL_JoystickID id = -1;
};

// Indexed by user index, like the pads. A non-null controller was opened here and must be closed
// here; a pad connected by other code has an empty slot and is left alone.
FedPad sFed[kUserCount];
bool sStarted = false;

struct ButtonRow {
    SDL_GameControllerButton button;
    uint16_t bit;
};

constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, kA},
    {SDL_CONTROLLER_BUTTON_B, kB},
    {SDL_CONTROLLER_BUTTON_X, kX},
    {SDL_CONTROLLER_BUTTON_Y, kY},
    {SDL_CONTROLLER_BUTTON_BACK, kBack},
    {SDL_CONTROLLER_BUTTON_START, kStart},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kLeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kDpadRight},
};

// SDL's sticks point down for positive y; XInput's point up.
int16_t upward(int16_t y)
{
    // Negated in 32 bits because -(-32768) = 32768 doesn't fit an int16_t; it is clamped to 32767.
    return static_cast<int16_t>(std::clamp(-static_cast<int32_t>(y), -32768, 32767));
}

// SDL's triggers run from 0 to 32767; XInput's from 0 to 255.
uint8_t triggerByte(int16_t value)
{
    // Multiplies before dividing, or everything below full pull would become 0. 16384 gives 127,
    // and only 32767 reaches 255.
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(value), 0, 32767) * 255 / 32767);
}

Gamepad readGamepad(SDL_GameController* controller)
{
    Gamepad gamepad;
    for (const ButtonRow& row : kButtons)
        if (SDL_GameControllerGetButton(controller, row.button))
            gamepad.buttons |= row.bit;
    gamepad.leftTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    gamepad.rightTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    gamepad.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    gamepad.thumbLY = upward(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    gamepad.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    gamepad.thumbRY = upward(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    return gamepad;
}

// The left motor goes to SDL's low-frequency argument, the right one to the high-frequency one. A
// pad without a controller is passed over.
void rumble(uint32_t userIndex, const Vibration& vibration)
{
    // XInput keeps a vibration until the next one; SDL wants a duration.
    constexpr Uint32 kUntilChanged = 0xFFFFFFFFu;
    if (userIndex < kUserCount && sFed[userIndex].controller)
        SDL_GameControllerRumble(sFed[userIndex].controller, vibration.leftMotorSpeed, vibration.rightMotorSpeed,
                                 kUntilChanged);
}

bool isFed(SDL_JoystickID id)
{
    return std::any_of(std::begin(sFed), std::end(sFed), [id](const FedPad& fed) { return fed.id == id; });
}

// Expects a filled slot. Disconnecting the pad also drops its waiting keystrokes.
void release(uint32_t index)
{
    SDL_GameControllerClose(sFed[index].controller);
    sFed[index] = FedPad();
    pad(index).disconnect();
}

} // namespace

bool startSdlControllers()
{
    // A second start must not initialise the subsystem again: SDL counts the starts, and stopping
    // quits only once.
    if (sStarted)
        return true;
    // XInput reads a pad whichever window has the keyboard focus; SDL would drop its
    // presses while none of the program's windows has it (an offscreen window never does).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    sStarted = true;
    setVibrationSink(rumble);
    return true;
}

void pollSdlControllers()
{
    if (!sStarted)
        return;
    SDL_GameControllerUpdate();
    // Runs before the search for new controllers, so a pad freed here can be taken in the same
    // poll.
    for (uint32_t index = 0; index < kUserCount; ++index)
        if (sFed[index].controller && !SDL_GameControllerGetAttached(sFed[index].controller))
            release(index);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (!SDL_IsGameController(device) || isFed(SDL_JoystickGetDeviceInstanceID(device)))
            continue;
        // Asks the pads, not the slots, so that a pad connected by other code counts as taken too.
        uint32_t index = 0;
        while (index < kUserCount && pad(index).isConnected())
            ++index;
        if (index == kUserCount)
            break;
        SDL_GameController* controller = SDL_GameControllerOpen(device);
        if (!controller)
            continue;
        sFed[index] = {controller, SDL_JoystickGetDeviceInstanceID(device)};
        // Product in the high half, vendor in the low one: 0x1234 and 0x5678 give 0x12345678, the
        // form servesProduct compares.
        uint32_t productId = static_cast<uint32_t>(SDL_GameControllerGetProduct(controller)) << 16 |
                             SDL_GameControllerGetVendor(controller);
        pad(index).connect(1, productId);
    }
    for (uint32_t index = 0; index < kUserCount; ++index)
        if (sFed[index].controller)
            pad(index).setGamepad(readGamepad(sFed[index].controller));
}

void stopSdlControllers()
{
    if (!sStarted)
        return;
    // The controllers are closed while the subsystem still runs, and the sink is removed before it
    // ends.
    for (uint32_t index = 0; index < kUserCount; ++index)
        if (sFed[index].controller)
            release(index);
    setVibrationSink(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sStarted = false;
}

} // namespace ZXInput
