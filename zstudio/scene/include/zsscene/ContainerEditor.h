// The container's editor objects in zsscene: the handler of ZScene::Container
// ("Container", with the zone's icon), whose page shows the container's root node,
// read-only; and the interface description of ZScene::Container (based on
// ZScene::Node), whose class id is name-based. No class description: no container
// class is described here. And the container plug-in, which the host consults for
// every object with the container interface: as a lifetime plug-in it takes a deleted
// container's root with it and lets a container's entry go of the entries of nodes
// that have left it; as a parent plug-in it puts a node into a container, or takes it
// out, and attaches the node's entry to the container's or detaches it.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kContainerRootKey = "zstudio:scene:ContainerRoot";

inline constexpr ZUtils::UUID kContainerPluginClass = ZUtils::UUID::literal("{98950BB9-8BA8-11DC-A3E9-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kContainerHandlerClass = ZUtils::UUID::literal("{C509CE10-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
