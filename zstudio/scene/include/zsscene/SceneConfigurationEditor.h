// The scene configuration's editor objects in zsscene: the handler of
// ZScene::SceneConfiguration and ZScene::CSceneConfiguration ("Configures the scene"),
// whose page holds the scene context the configuration installs, the screen clear
// mask (a choice whose index is the mask: bit 0 colour, bit 1 depth, bit 2 stencil)
// and the screen clear colour; and the interface description (based on
// ZStore::OpenAction) and the class description, whose class ids are name-based.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSceneConfigurationSceneContextKey = "zstudio:scene:SceneConfigurationSceneContext";
inline constexpr const char* kSceneConfigurationClearMaskKey = "zstudio:scene:SceneConfigurationScreenClearMask";
inline constexpr const char* kSceneConfigurationClearColorKey = "zstudio:scene:SceneConfigurationScreenClearColor";

inline constexpr ZUtils::UUID kSceneConfigurationHandlerClass =
    ZUtils::UUID::literal("{C59BB3F0-1DFD-11DD-A3E9-00FFF7E4FA55}");

} // namespace ZStudio
