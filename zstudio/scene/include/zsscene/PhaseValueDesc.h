// The value description of a render phase (an unsigned number whose upper 16 bits are
// the phase), made by class id for any value that holds one (the start and end phase
// of a render-states node). Its handler shows the phase as a combo box of the phase
// names and stores the chosen phase's number, its lower 16 bits zero; a stored number
// between two phases shows the next higher one, one above the last shows the first.
// Beside it a "SortKey" spin box never takes part in the value.
// The description keeps no name (it answers no Named), only its label, option, tip
// and help.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kPhaseValueDescClass = ZUtils::UUID::literal("{F6E073E0-46FF-11DB-98AC-000000000000}");

} // namespace ZStudio
