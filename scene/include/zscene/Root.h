// The root node: the anchor above a container's children. Containers make it on first
// demand (Container::getRoot); children bound to its world matrix move with it.
#pragma once

#include "zmath/Matrix.h"
#include "zscene/Node.h"

namespace ZScene {

class Root : public Node {
public:
    Z_INTERFACE(Root, Node, "{B145EC11-CCF5-11D9-8001-000EA6B57523}");

    virtual void setWorldMatrix(const ZMath::Matrix4f& matrix) = 0;
};

inline constexpr ZUtils::UUID kRootClass = ZUtils::UUID::literal("{EBEA6EE9-A933-11DA-9100-001111249366}");

} // namespace ZScene
