// The container's editor objects in zsscene: the handler of ZScene::Container
// ("Container", with the zone's icon), whose page shows the container's root node,
// read-only; and the interface description of ZScene::Container (based on
// ZScene::Node), whose class id is name-based. No class description: no container
// class is described here.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kContainerRootKey = "zstudio:scene:ContainerRoot";

inline constexpr ZUtils::UUID kContainerHandlerClass = ZUtils::UUID::literal("{C509CE10-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
