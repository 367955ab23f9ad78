// SDL's game controllers playing the pads, through SDL's virtual joysticks.
#include <SDL.h>

#include <gtest/gtest.h>

#include "zxinput/SdlControllers.h"
#include "zxinput/XInput.h"

namespace {

// Attaches a virtual SDL controller, drives its buttons and axes, and checks what the pad layer
// reports for it. The pads are process-wide state, so the test resets them at both ends. Each
// attach, input change and detach is followed by a poll before its effect is checked.
TEST(SdlControllers, AVirtualControllerTakesAFreePadAndPlaysIt)
{
    ZXInput::resetPads();
    ZXInput::pad(0).connect(); // played by somebody else: the controller takes index 1
    ASSERT_TRUE(ZXInput::startSdlControllers()) << SDL_GetError();
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ZXInput::pollSdlControllers();
    ASSERT_TRUE(ZXInput::pad(1).isConnected());
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_TRUE(joystick);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    // SDL's Y axis grows downwards and XInput's upwards, so full up goes in as -32768. Plain
    // negation would give 32768, one more than a 16-bit value holds, hence the expected 32767.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ZXInput::pollSdlControllers();
    ZXInput::State state;
    ASSERT_EQ(ZXInput::getState(1, &state), ZXInput::kSuccess);
    EXPECT_EQ(state.gamepad.buttons, ZXInput::kA | ZXInput::kLeftShoulder);
    EXPECT_EQ(state.gamepad.thumbLY, 32767); // up
    EXPECT_EQ(state.gamepad.thumbRX, 32767);
    EXPECT_EQ(state.gamepad.rightTrigger, 255);
    ZXInput::Vibration vibration{1000, 2000};
    EXPECT_EQ(ZXInput::setState(1, &vibration), ZXInput::kSuccess);

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    ZXInput::pollSdlControllers();
    EXPECT_FALSE(ZXInput::pad(1).isConnected());
    // Pad 0 was connected by hand, so the controller's removal must leave it alone.
    EXPECT_TRUE(ZXInput::pad(0).isConnected());
    ZXInput::stopSdlControllers();
    ZXInput::resetPads();
}

} // namespace
