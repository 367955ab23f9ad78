// The viewer's default input mapping: each of the 27 viewer actions is the maximum of
// its bindings to keyboard keys and the buttons of three kinds of game controllers, so
// an action is on while any of its bound inputs is.
#pragma once

#include "zinput/Device.h"
#include "zutils/Ptr.h"

namespace ZScene {

// A new mapping over the mouse, keyboard and game pad device types; null when the
// input library's classes cannot be made.
ZUtils::Ptr<ZInput::InputMapping> makeDefaultInputMapping();

} // namespace ZScene
