// The render list's editor objects in zsscene: one handler of ZScene::RenderList for
// both kinds of list (ZScene::CSimpleRenderList and ZScene::CAABBTree), whose page
// shows, read-only, the box around everything the list holds and whether it is
// empty. The interface description and the two class descriptions have name-based
// ids; the tree's class description names the tree itself.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kRenderListBoxKey = "zstudio:scene:RenderListBox";
inline constexpr const char* kRenderListEmptyKey = "zstudio:scene:RenderListEmpty";

inline constexpr ZUtils::UUID kRenderListHandlerClass = ZUtils::UUID::literal("{386353F0-7FFD-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
