// The application's environment-map renderer ("ZScenePlus::CEnvMapRenderer"): a
// ZScene::EnvMapRenderer node that draws one face of its cube target per render call,
// in the order +x, -x, +y, -y, +z, -z, so that the cost of a cube is spread over six
// calls. The scene drawn is the node's container, seen from its parent's position.
//
//     ZUtils::Ptr<ZScene::EnvMapRenderer> probe(ZScenePlus::kEnvMapRendererClass);
#pragma once

#include "zutils/UUID.h"

namespace ZScenePlus {

inline constexpr ZUtils::UUID kEnvMapRendererClass = ZUtils::UUID::literal("{BB08A61B-57D8-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace ZScenePlus
