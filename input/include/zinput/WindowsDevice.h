// The window keyboard (class "HV::CWindowsDevice", a singleton made by class id): a
// keyboard device fed by the key and text events of the application window (the
// window the input manager was given). It posts a press and a release for each key of
// its table as the key goes down and up (held keys' repeats post nothing), and a
// character event (EventChar, its value an attribute "Character" holding the code
// point) for each typed character, to the event queue set in its EventQueue attribute.
// The user-interface toolkit's label control takes typed text through it.
#pragma once

#include "zutils/UUID.h"

namespace ZInput {

inline constexpr ZUtils::UUID kWindowsDeviceClass = ZUtils::UUID::literal("{37954ED0-AEC0-11DF-9ACE-001CDF9D2E58}");

} // namespace ZInput
