// Plays the pads from SDL's game controllers: each controller attached takes the first
// user index whose pad is free, its buttons, triggers and sticks are copied into the pad
// on every poll, and the vibration sent to the pad drives the controller's rumble.
//
//     ZXInput::startSdlControllers();   // once, when the application window is known
//     ZXInput::pollSdlControllers();    // before the pads are read
#pragma once

namespace ZXInput {

// Starts SDL's game-controller subsystem; false when SDL cannot.
bool startSdlControllers();
// Takes controllers attached and detached since the last poll, and their state.
void pollSdlControllers();
// Closes the controllers, unplugs their pads and stops the subsystem.
void stopSdlControllers();

} // namespace ZXInput
