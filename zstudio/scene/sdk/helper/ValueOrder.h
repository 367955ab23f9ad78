// Two rows of a page kept in order (a camera's front and back planes, a spot light's
// inner and outer angles): the host's rules, added to the page's group, under which
// `upper` is the source that keeps `lower` within it and `lower` the lower bound of
// `upper`. Nothing for a null value or when the host makes no such rule.
#pragma once

#include "zsdescriptions/Controls.h"

namespace ZStudio {

void keepInOrder(InterfaceControlGroup* group, Value* lower, Value* upper);

} // namespace ZStudio
