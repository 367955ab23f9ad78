// The scene root's editor objects in zsscene: the handler of ZScene::Root and
// ZScene::CRoot ("Origin transform for a Container"), which has no page, leaves roots
// out of object lists, names a root after its container's entry ("Level1's root"),
// and as a camera-view plug-in lists the nodes placed by the root; and the interface
// and class descriptions, whose class ids are name-based.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kRootHandlerClass = ZUtils::UUID::literal("{38F7A8ED-342B-11DA-8002-000EA6B57523}");

} // namespace ZStudio
