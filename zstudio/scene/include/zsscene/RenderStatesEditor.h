// The render-states node's editor objects in zsscene: the handler of
// ZScene::RenderStates and ZScene::CRenderStates ("A Renderable Node that sets
// specific states on the renderer"), whose page edits the start and end phases (as
// render phases, kPhaseValueDescClass) and the node's state block and override state
// block (any ZRender::StateBlock entry, or none). The interface description (based on
// ZScene::Node) and the class description have name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kRenderStatesStateBlockKey = "zstudio:scene:RenderStatesStateBlock";
inline constexpr const char* kRenderStatesOverrideStateBlockKey = "zstudio:scene:RenderStatesOverrideStateBlock";

inline constexpr ZUtils::UUID kRenderStatesHandlerClass =
    ZUtils::UUID::literal("{CA8F2530-800A-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
