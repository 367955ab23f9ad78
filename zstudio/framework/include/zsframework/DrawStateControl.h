// The attribute descriptions of draw states (the draw-state symbol block): from the
// state's type as the draw library's state describer gives it (1 switch, 2 integer,
// 3 float, 4 four-float vector, 5 matrix), its name, help text and limits, a new
// description with the attribute value type (1, 4, 6, 13 or 15) and a value
// description: the one given, else a plain one, a state one for matrices, or for
// numbers with a limit a ranged one stepping a tenth of the range.
#pragma once

#include <stdint.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZShell {
class Attribute;
}

namespace ZStudio {

// The step of a range of the draw-state type (2, 3 or 4) between the limits: a tenth
// of the range (integer division for integers), 1 (each component for vectors) when
// that is zero or a limit is missing; null for another type or without a host.
ZUtils::Ptr<Variant> drawStateStep(uint32_t type, ZShell::Attribute* minimum, ZShell::Attribute* maximum);

// false, with nothing made, for a type outside 1 to 5.
bool buildDrawStateControl(uint32_t type, const char* stateName, const char* help, ValueDesc* given,
                           ZShell::Attribute* minimum, ZShell::Attribute* maximum, ZUtils::Ptr<AttrDesc>* out);

} // namespace ZStudio
