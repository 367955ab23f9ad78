// The environment-map renderer's editor objects in zsscene: the handler of
// ZScene::EnvMapRenderer and ZScene::CEnvMapRenderer, whose page picks the cube texture
// the scene is drawn into and edits the node's box and the front and back clips of the
// camera it draws with. The interface description (based on ZScene::Node) and the class
// description have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kEnvMapRendererTargetKey = "zstudio:scene:EnvMapRendererTarget";
inline constexpr const char* kEnvMapRendererBoxKey = "zstudio:scene:EnvMapRendererBox";
inline constexpr const char* kEnvMapRendererFrontClipKey = "zstudio:scene:EnvMapRendererFrontClip";
inline constexpr const char* kEnvMapRendererBackClipKey = "zstudio:scene:EnvMapRendererBackClip";

inline constexpr ZUtils::UUID kEnvMapRendererHandlerClass =
    ZUtils::UUID::literal("{1CC5EA20-8004-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
