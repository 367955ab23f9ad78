// The group layer's class description in zsscene: the name "GroupLayer" and its
// one-line description for the host's lists; its pages and menus are those of the
// interfaces it implements (container, layer, node).
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

const ZUtils::UUID& groupLayerClassDescClass();

} // namespace ZStudio
