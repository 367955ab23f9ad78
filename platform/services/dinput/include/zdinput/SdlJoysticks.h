// Attaches SDL's joysticks that are not game controllers (those play the XInput pads)
// as DirectInput joysticks: their axes (range -32768..32767), buttons and the product
// id, refreshed from SDL whenever the device is acquired.
#pragma once

namespace ZDInput {

// Starts SDL's joystick subsystem and attaches the joysticks present; false when SDL
// cannot start.
bool startSdlJoysticks();
// Closes the joysticks (their devices stay attached with their last state).
void stopSdlJoysticks();

} // namespace ZDInput
