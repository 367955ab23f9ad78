// The root node a container makes on first need.
#pragma once

#include "zscene/Root.h"
#include "zutils/Ptr.h"

namespace ZScene {

// A new root at the identity, made in the database that holds `container` (when one
// does), so that the parent links of the container's nodes find it again after loading.
ZUtils::Result makeRoot(Container* container, ZUtils::Ptr<Root>& out);

} // namespace ZScene
