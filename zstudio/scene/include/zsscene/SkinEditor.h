// The skin's editor objects in zsscene: the handler of ZScene::Skin and ZScene::CSkin
// ("Dynamic Mesh linked to a skeleton"), whose page edits whether the skin ignores the
// input on its renderable; as a scene plug-in it names the joint inputs "Joint" (a
// matrix attribute with no value description, so the inputs are named but not edited
// through it). The interface description (based on ZScene::Node) and the class
// description have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSkinIgnoreInputKey = "zstudio:scene:SkinIgnoreInput";

inline constexpr ZUtils::UUID kSkinHandlerClass = ZUtils::UUID::literal("{C509CDF1-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
