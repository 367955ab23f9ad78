// The monitors of an X display as X RandR 1.5 gives them, or the display's screen
// where it has none; none when the display cannot be opened.
#pragma once

#include <string>
#include <vector>

#include "SystemSources.h"

namespace ZSetup {

std::vector<SystemSources::Screen> displayScreens(const std::string& name);

} // namespace ZSetup
